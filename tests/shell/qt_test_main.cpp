// The tests' main: one QApplication, on the offscreen platform unless told otherwise, set up as
// the game sets up its own.
#include <gtest/gtest.h>
#include <QApplication>

#include "shell/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tessaloop::shell::configureApplication();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
