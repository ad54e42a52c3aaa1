// Starts Tessaloop: one window, maximized, and the event loop.
#include <QApplication>

#include "moves/shuffle.h"
#include "shell/application.h"
#include "shell/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tessaloop::shell::configureApplication();
    tessaloop::ClockRandom random;
    tessaloop::shell::MainWindow window(random);
    // At once: an Exit inside a shuffle's event pump leaves the loop as soon as the handler
    // returns.
    QObject::connect(&window, &tessaloop::shell::MainWindow::programEnd, &app,
                     [] { QCoreApplication::exit(0); });
    window.showMaximized();
    return QApplication::exec();
}
