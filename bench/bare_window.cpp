// A bare main window of the same toolkit, shown maximized like the game's: the floor that the
// game's start-up time and peak memory are held against. Reports when it is first exposed. With
// --text it also shows a menu bar and a label, which is what first loads the fonts.
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <cstring>

#include "probe.h"

int main(int argc, char** argv) {
    using namespace tessaloop::bench;
    report("main");
    ProbeApplication app(argc, argv);
    report("application");
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        window.menuBar()->addMenu("&File")->addAction("E&xit");
        window.setCentralWidget(new QLabel("This is the Real Game!"));
    }
    bool exposed = false;
    app.after = [&](QObject* receiver, QEvent* event) {
        if (exposed || event->type() != QEvent::Expose || receiver != window.windowHandle() ||
            !window.windowHandle()->isExposed())
            return;
        exposed = true;  // the expose has been handled: the window is painted
        report("exposed");
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(2); });
    window.showMaximized();
    return QApplication::exec();
}
