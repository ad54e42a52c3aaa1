// The tests' main: one QApplication, on the offscreen platform unless told otherwise, set up as
// the game sets up its own.
#include <gtest/gtest.h>
#include <QApplication>

#include "shell/application.h"
#include "shell/qt_faults/shutdown_bound.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tessaloop::shell::ShutdownBound shutdown;  // made before the application, let go after it
    QApplication app(argc, argv);
    tessaloop::shell::configureApplication();
    testing::InitGoogleTest(&argc, argv);
    return shutdown.arm(RUN_ALL_TESTS());
}
