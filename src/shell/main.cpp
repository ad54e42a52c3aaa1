// Starts Tessaloop: one window, maximized, and the event loop.
#include <QApplication>

#include "moves/shuffle.h"
#include "shell/application.h"
#include "shell/qt_faults/character_type.h"
#include "shell/qt_faults/qt_runtime.h"
#include "shell/qt_faults/shutdown_bound.h"
#include "shell/start_up/command_line.h"
#include "shell/start_up/descriptors.h"
#include "shell/start_up/display_check.h"
#include "shell/translations.h"
#include "shell/window/main_window.h"

int main(int argc, char* argv[]) {
    using namespace tessaloop::shell;
    const ClosedDescriptors closed = openClosedStandardDescriptors();  // first: see descriptors.h
    // Before anything of Qt's starts, the --help's application included: see character_type.h.
    if (switchesToUtf8CharacterType(runningQt())) selectUtf8CharacterType();
    // --help, --version and a mistake need no display and no free descriptors.
    const CommandLine options = readCommandLine(argc, argv, closed[1]);
    if (options.exitStatus) return *options.exitStatus;
    loadNoGraphicsDrivers();         // before Qt's plugins start: see qt_runtime.h
    StartUpGuard guard(argc, argv);  // see display_check.h
    ShutdownBound shutdown;          // made before the application, let go after it
    QApplication app(argc, argv);
    guard.release();

    configureApplication();
    // The player's language, before the window makes its texts.
    const Translations translations(chooseLanguage(playersLanguages()));
    tessaloop::ClockRandom random;
    MainWindow window(random);
    window.setColourMarks(options.colourMarks);
    // At once: an Exit inside a shuffle's event pump leaves the loop as soon as the handler
    // returns.
    QObject::connect(&window, &MainWindow::programEnd, &app, [] { QCoreApplication::exit(0); });
    window.showMaximized();
    return shutdown.arm(QApplication::exec());
}
