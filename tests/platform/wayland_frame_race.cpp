// The smallest program that shows the Wayland plugin's frame-callback race of Qt 6.4: windows that
// draw every frame are hidden again and again while the compositor's frame answers come in. With
// --settled each lets its last frame come back first, as the game does before it hides a window
// (shell/frame_settle.h). Prints its hides; an abort is the fault.
#include <QApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "shell/qt_faults/frame_settle.h"

namespace {

// Draws a new colour each time and asks for the next frame at once: a frame is nearly always on
// its way to the compositor, as when the game's board turns.
class Busy final : public QWidget {
  public:
    int frames = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromHsv((frames++ * 7) % 360, 200, 200));
        update();
    }
};

void runFor(qint64 ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rounds = 100;
    bool settled = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--settled") == 0)
            settled = true;
        else
            rounds = std::atoi(argv[i]);
    }
    constexpr int kWindows = 16;
    std::vector<std::unique_ptr<Busy>> windows;
    for (int i = 0; i < kWindows; ++i) {
        windows.push_back(std::make_unique<Busy>());
        windows.back()->resize(120, 90);
    }
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int hides = 0, settledHides = 0, frames = 0;
    for (int round = 0; round < rounds; ++round) {
        for (auto& w : windows)
            w->show();
        // Every window drawn, or 2 s.
        const QDeadlineTimer shown(2000);
        while (!shown.hasExpired() &&
               std::any_of(windows.begin(), windows.end(), [](auto& w) { return w->frames == 0; }))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (auto& w : windows) {
            runFor(random.bounded(4));
            if (settled) settledHides += tessaloop::shell::settleFrame(w.get());
            w->hide();
            ++hides;
            frames += w->frames;
            w->frames = 0;
        }
    }
    std::printf("%d hides%s, %d frames drawn", hides, settled ? ", settled" : "", frames);
    if (settled) std::printf(", %d with the last frame back before the hide", settledHides);
    std::printf("\n");
    return 0;
}
