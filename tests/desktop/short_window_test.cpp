// The window squeezed by its desktop to every height from 1 to 120 pixels and back, maximized as
// main() opens it, on one screen and scale factor a run: each height is laid out in bounded work,
// the window is repainted after it as before, and it still answers Ctrl+Q and Exit.
#include <qpa/qwindowsysteminterface.h>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "board/colour.h"
#include "shell/qt_values.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

// Ends the run when one step takes more than its bound of the main thread's own processor time:
// a machine that is busy elsewhere gives the thread less time, never more, so the verdict is the
// step's work and never the machine's load. A step is a few milliseconds of work; a layout that
// spins goes on for good.
class ProgressWatchdog {
  public:
    explicit ProgressWatchdog(double cpuSeconds) : bound_(cpuSeconds) {
        pthread_getcpuclockid(pthread_self(), &clock_);
        mark_ = now();
        watcher_ = std::thread([this] {
            while (!stop_) {
                if (now() - mark_.load() > bound_) {
                    std::fprintf(stderr,
                                 "FAILED: the window took more than %.0f s of processor time "
                                 "at step %d (%s): it spins\n",
                                 bound_, step_.load(), what_.load());
                    std::_Exit(1);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~ProgressWatchdog() {
        stop_ = true;
        watcher_.join();
    }
    // Called on the main thread as each step begins: the step before it has ended.
    void step(int n, const char* what) {
        step_ = n;
        what_ = what;
        mark_ = now();
    }

  private:
    double now() const {
        timespec t{};
        clock_gettime(clock_, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    const double bound_;
    clockid_t clock_{};
    std::atomic<double> mark_{0};
    std::atomic<int> step_{0};
    std::atomic<const char*> what_{""};
    std::atomic<bool> stop_{false};
    std::thread watcher_;
};

class ShortWindow : public testing_support::WindowTest {
  protected:
    void SetUp() override {
        // As main() opens it.
        window = std::make_unique<shell::MainWindow>(random);
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        waitForStartUp();
        full = window->windowHandle()->geometry();
    }

    // The desktop gives the window this height (as a window manager's resize or xdotool's
    // windowsize does), and the window has handled it.
    void squeeze(int height) {
        // In the platform's own pixels, the scale factor's times the window's.
        const qreal ratio = window->windowHandle()->devicePixelRatio();
        const QRect r(QPoint(qRound(full.x() * ratio), qRound(full.y() * ratio)),
                      QSize(qRound(full.width() * ratio), qRound(height * ratio)));
        QWindowSystemInterface::handleGeometryChange(window->windowHandle(), r);
        QWindowSystemInterface::flushWindowSystemEvents();
        QApplication::processEvents();
    }

    QRect full;
};

TEST_F(ShortWindow, EveryHeightIsLaidOutAndTheWindowRepaintsAfter) {
    const QImage before = window->grab().toImage();
    ProgressWatchdog watchdog(20);
    const int highest = std::min(120, full.height());
    for (int h = 1; h <= highest; ++h) {
        watchdog.step(h, "squeezed");
        squeeze(h);
        ASSERT_EQ(window->height(), h);
        QWidget* client = window->clientArea();
        if (client->height() > 0) {
            // The spare room left of the shrunken layout is the window's grey.
            const QImage short_ = client->grab().toImage();
            ASSERT_FALSE(short_.isNull()) << h;
            EXPECT_EQ(short_.pixelColor(0, short_.height() - 1), shell::qColour(kWindowGrey)) << h;
        }
        // No text is asked of a font too small to draw it: the font engines of a pixel or less
        // are what a squeezed window would load afresh for every height.
        for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName() != "Board") {
                ASSERT_GE(QFontInfo(w->font()).pixelSize(), 2)
                    << w->objectName().toStdString() << " at " << h << " px";
            }
        watchdog.step(h, "back to the full height");
        squeeze(full.height());
        ASSERT_EQ(window->height(), full.height());
        // The same picture as before it was squeezed: the window is laid out and drawn again.
        const QImage after = window->grab().toImage();
        ASSERT_EQ(after, before) << "at full height after " << h << " px";
    }
}

TEST_F(ShortWindow, ASquashedWindowEndsWithCtrlQ) {
    ProgressWatchdog watchdog(20);
    for (int h : {1, 12, 40, 83}) {
        SCOPED_TRACE(h);
        window = std::make_unique<shell::MainWindow>(random);
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        watchdog.step(h, "Ctrl+Q");
        squeeze(h);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(window->programEnded());
    }
}

TEST_F(ShortWindow, ASquashedWindowEndsWithItsExitButton) {
    ProgressWatchdog watchdog(20);
    // The shortest heights whose client area still holds a pixel row of the Exit button.
    for (int h = 1; h <= std::min(120, full.height()); ++h) {
        watchdog.step(h, "Exit");
        squeeze(h);
        QPushButton* exit = button("cmdExit");
        if (exit->visibleRegion().isEmpty()) continue;
        QTest::mouseClick(exit, Qt::LeftButton, {}, exit->visibleRegion().boundingRect().center());
        EXPECT_TRUE(window->programEnded()) << h;
        return;
    }
    FAIL() << "the Exit button was never within the window";
}

}  // namespace
}  // namespace tessaloop
