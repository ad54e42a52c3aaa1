// The game started as main() starts it (--color-marks as its one option, in the language of its
// environment), reporting when its window
// is first exposed, when the start-up tick of Timer1 arrives, and when level 1 is set up and
// painted; then it quits.
#include <QTimer>
#include <QWindow>

#include "moves/shuffle.h"
#include "probe.h"
#include "shell/application.h"
#include "shell/controls/board_widget.h"
#include "shell/start_up/command_line.h"
#include "shell/translations.h"
#include "shell/window/main_window.h"

int main(int argc, char** argv) {
    using namespace tessaloop::bench;
    report("main");
    const tessaloop::shell::CommandLine options = tessaloop::shell::readCommandLine(argc, argv);
    if (options.exitStatus) return *options.exitStatus;
    ProbeApplication app(argc, argv);
    report("application");
    tessaloop::shell::configureApplication();
    const tessaloop::shell::Translations translations(
        tessaloop::shell::chooseLanguage(QLocale::system().uiLanguages()));
    report("configured");
    tessaloop::ClockRandom random;
    tessaloop::shell::MainWindow window(random);
    window.setColourMarks(options.colourMarks);
    report("timer1_started");  // the constructor's last step starts Timer1
    QObject::connect(&window, &tessaloop::shell::MainWindow::programEnd, &app,
                     [] { QCoreApplication::exit(3); });

    const QObject* timer1 = window.findChild<QTimer*>("Timer1");
    const QObject* board = window.boardWidget();
    bool ticked = false, level1 = false, exposed = false, painted = false, quitting = false;
    app.before = [&](QObject* receiver, QEvent* event) {
        if (!ticked && receiver == timer1 && event->type() == QEvent::Timer) {
            ticked = true;
            report("timer1_tick");
        }
    };
    app.after = [&](QObject* receiver, QEvent* event) {
        if (!exposed && event->type() == QEvent::Expose && receiver == window.windowHandle() &&
            window.windowHandle()->isExposed()) {
            exposed = true;
            report("exposed");
        }
        if (!level1 && receiver == timer1 && event->type() == QEvent::Timer &&
            window.game().state().levelFlag(1)) {
            level1 = true;
            report("level1_state");
        }
        // Only an exposed window paints, so the first board paint after the set-up shows level 1,
        // even when it comes inside the first expose.
        if (level1 && !painted && receiver == board && event->type() == QEvent::Paint) {
            painted = true;
            report("level1_painted");
        }
        if (exposed && painted && !quitting) {
            quitting = true;
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    };
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(2); });
    window.showMaximized();
    return QApplication::exec();
}
