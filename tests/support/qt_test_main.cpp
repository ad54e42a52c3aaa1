// The tests' main: one QApplication, on the offscreen platform unless told otherwise, set up as
// the game sets up its own.
#include <gtest/gtest.h>
#include <QApplication>

#include "shell/application.h"
#include "shell/qt_faults/character_type.h"
#include "shell/qt_faults/frame_settle.h"
#include "shell/qt_faults/qt_runtime.h"
#include "shell/qt_faults/shutdown_bound.h"

int main(int argc, char** argv) {
    using namespace tessaloop::shell;
    if (switchesToUtf8CharacterType(runningQt())) selectUtf8CharacterType();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    loadNoGraphicsDrivers();
    // Frames settle before every hide on any Qt, not only where Qt needs it: the Wayland tests'
    // protocol logs then show that every way the game hides a window goes through the settling.
    setFramesSettle(true);
    ShutdownBound shutdown;  // made before the application, let go after it
    QApplication app(argc, argv);
    configureApplication();
    testing::InitGoogleTest(&argc, argv);
    return shutdown.arm(RUN_ALL_TESTS());
}
