// Preloaded into the game by a test: the toolkit's Wayland connection never closes, as with Qt
// 6.4's Wayland plugin when its shutdown hangs, and the event loop ends with status 7 once the
// window is exposed (with 8 should it not be within 10 s), as if the player had chosen Exit.
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

struct wl_display;

extern "C" void wl_display_disconnect(wl_display*) {
    for (;;)
        pause();
}

int QApplication::exec() {
    auto* poll = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [clock] {
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->isExposed()) QCoreApplication::exit(7);
        if (clock->elapsed() > 10000) QCoreApplication::exit(8);
    });
    poll->start(50);
    using Exec = int (*)();
    auto real = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    const int status = real();
    delete clock;
    return status;
}
