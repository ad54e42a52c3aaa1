// Benchmarks through the real window on Qt's offscreen platform: a move, clicked or tapped, with
// its repaint, a 99-move shuffle with its event pump and repaints, and the wait from the completing
// move to the next level's set-up.
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QPaintEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "scripted_random.h"
#include "shell/application.h"
#include "shell/controls/board_widget.h"
#include "shell/window/main_window.h"

namespace tessaloop::bench {
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Counts the paint events a widget receives: a repaint that was only asked for is not one.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Times the two steps of a repaint: the board widget's own paint event, and the window's whole
// update (every dirty widget painted into the backing store, then flushed).
class TimingApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool tracePaints = false;
    const QObject* board = nullptr;
    const QObject* window = nullptr;
    Clock::duration boardPaint{};
    Clock::duration windowUpdate{};
    // The area every paint event asked for, in device pixels: on the board, and everywhere else.
    double boardArea = 0;
    double otherArea = 0;
    // With BENCH_TRACE_PAINTS set in the environment: what each widget painted, and how long
    // its paint events took, printed after the run.
    QHash<QString, double> areaByWidget;
    QHash<QString, double> timeByWidget;

    bool notify(QObject* receiver, QEvent* event) override {
        QString traced;
        if (event->type() == QEvent::Paint && receiver->isWidgetType()) {
            const double dpr = static_cast<const QWidget*>(receiver)->devicePixelRatioF();
            double area = 0;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                area += double(r.width()) * r.height() * dpr * dpr;
            (receiver == board ? boardArea : otherArea) += area;
            if (tracePaints) {
                traced = receiver->objectName().isEmpty()
                             ? QString(receiver->metaObject()->className())
                             : receiver->objectName();
                areaByWidget[traced] += area;
            }
        }
        Clock::duration* sum = nullptr;
        if (receiver == board && event->type() == QEvent::Paint) sum = &boardPaint;
        if (receiver == window && event->type() == QEvent::UpdateRequest) sum = &windowUpdate;
        if (!sum && traced.isEmpty()) return QApplication::notify(receiver, event);
        const Clock::time_point t0 = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        const Clock::duration took = Clock::now() - t0;
        if (sum) *sum += took;
        if (!traced.isEmpty()) timeByWidget[traced] += seconds(took);
        return result;
    }
};

TimingApplication* app() {
    return static_cast<TimingApplication*>(QCoreApplication::instance());
}

// Notes when a timer's tick arrives, before any of its handlers runs.
class TickClock : public QObject {
  public:
    explicit TickClock(QObject* timer) { timer->installEventFilter(this); }
    Clock::time_point last;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) last = Clock::now();
        return false;
    }
};

// One window for every benchmark of the run, maximized as the game shows it. Each benchmark
// brings it to the state it needs through the window's own commands.
class Rig {
  public:
    Rig() : window_(random_), boardPaints_(window_.boardWidget()) {
        shuffle_ = window_.findChild<QPushButton*>("cmdShuffle");
        regularGame_ = window_.findChild<QAction*>("RegularGame");
        // A modal box would stop the run; none should ever open.
        QObject::connect(&modalGuard_, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                modalSeen_ = true;
                box->close();
            }
        });
        modalGuard_.start(200);
        app()->board = window_.boardWidget();
        app()->window = &window_;
    }

    bool start() {
        window_.showMaximized();
        return QTest::qWaitForWindowExposed(&window_, 5000) &&
               QTest::qWaitFor([this] { return state().levelFlag(1); }, 5000);
    }

    const WindowState& state() const { return window_.game().state(); }
    shell::MainWindow& window() { return window_; }
    QPushButton* moveButton(int i) {
        return window_.findChild<QPushButton*>(QString("cmdMix(%1)").arg(i));
    }
    QPushButton* shuffleButton() { return shuffle_; }
    ScriptedRandom& random() { return random_; }
    int paints() const { return boardPaints_.paints; }
    bool modalSeen() const { return modalSeen_; }

    // Runs the event loop until the board has been painted since `before`, or the time is up.
    bool waitForPaint(int before, int ms = 1000) {
        const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
        while (paints() == before) {
            if (deadline.hasExpired()) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        return true;
    }
    // Delivers what is pending (repaints above all), so it is not charged to the next step. The
    // objects let go of meanwhile go too, as the game's own event loop lets them go: outside an
    // event loop they would pile up, and every later event would be delivered past them all.
    void settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void runFor(int ms) {
        const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // Level 1, waiting for Shuffle: the Regular Game command sets it up afresh.
    bool levelWaiting() {
        regularGame_->trigger();
        settle();
        return state().levelFlag(1) && shuffle_->isEnabled() && !moveButton(3)->isEnabled();
    }
    // Level 1 in play after a shuffle of exactly these moves.
    bool levelInPlay(const std::vector<int>& moves) {
        if (!levelWaiting()) return false;
        random_.scriptShuffle(moves);
        QTest::mouseClick(shuffle_, Qt::LeftButton);
        settle();
        return random_.exhausted() && state().levelFlag(1) && state().timerEnabled(2) &&
               moveButton(3)->isEnabled();
    }

  private:
    ScriptedRandom random_;
    shell::MainWindow window_;
    PaintCounter boardPaints_;
    QPushButton* shuffle_ = nullptr;
    QAction* regularGame_ = nullptr;
    QTimer modalGuard_;
    bool modalSeen_ = false;
};

std::unique_ptr<Rig> gRig;

bool level1GoalHolds(const Board& b) {
    for (int i = 0; i < ringSize(5); ++i)
        if (b.at(BoardCell{5, i}) != colourOf(ColourItem::White)) return false;
    return true;
}

int differingCells(const Board& a, const Board& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        n += a.cells[i] != b.cells[i] ? 1 : 0;
    return n;
}

// A finger's tap on a button, as a touch screen reports it: down and up at its centre. Straight to
// the window's input, without the millisecond a QTest touch sequence waits before each event.
void tap(QWidget* button) {
    static QPointingDevice* screen =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWindow* window = button->window()->windowHandle();
    const QPointF global = button->mapToGlobal(QPointF(button->rect().center()));
    const QPointF local = window->mapFromGlobal(global);
    for (const auto state : {QEventPoint::State::Pressed, QEventPoint::State::Released})
        qt_handleTouchEventv2(window, screen, {QEventPoint(0, state, local, global)});
}

// A left click on a move button (or a finger's tap, with `touch`), timed until the board widget
// has painted the new colours. The untimed right press that follows undoes it, so every timed
// click makes the same change. With `marks`, Color Marks are on: every changed cell also shows
// its colour's mark.
void windowMove(benchmark::State& state, int index, bool marks, bool touch) {
    Rig& rig = *gRig;
    rig.window().setColourMarks(marks);
    rig.settle();
    if (!rig.levelInPlay(mixedMoves(40, 4242))) {
        state.SkipWithError("level 1 is not in play");
        return;
    }
    const Board start = rig.state().board;
    Board after = start;
    applyMove(after, leftClickMove(index));
    if (level1GoalHolds(start) || level1GoalHolds(after)) {
        state.SkipWithError("the click would complete the level");
        return;
    }
    QPushButton* button = rig.moveButton(index);
    long paints = 0;
    Clock::duration boardPaint{}, windowUpdate{};
    double boardArea = 0, otherArea = 0;
    for (auto _ : state) {
        const int before = rig.paints();
        const Clock::duration boardBefore = app()->boardPaint, windowBefore = app()->windowUpdate;
        const double boardAreaBefore = app()->boardArea, otherAreaBefore = app()->otherArea;
        const Clock::time_point t0 = Clock::now();
        if (touch)
            tap(button);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        const bool painted = rig.waitForPaint(before);
        const Clock::time_point t1 = Clock::now();
        boardPaint += app()->boardPaint - boardBefore;
        windowUpdate += app()->windowUpdate - windowBefore;
        boardArea += app()->boardArea - boardAreaBefore;
        otherArea += app()->otherArea - otherAreaBefore;
        if (!painted || rig.state().board.cells != after.cells) {
            state.SkipWithError("the move was not made and painted");
            break;
        }
        state.SetIterationTime(seconds(t1 - t0));
        paints += rig.paints() - before;
        const int undo = rig.paints();
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
        rig.waitForPaint(undo);
        rig.settle();
    }
    state.counters["board_paints"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    state.counters["cells_changed"] = differingCells(start, after);
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["board_paint_us"] = benchmark::Counter(seconds(boardPaint) * 1e6, avg);
    state.counters["window_update_us"] = benchmark::Counter(seconds(windowUpdate) * 1e6, avg);
    state.counters["board_painted_px"] = benchmark::Counter(boardArea, avg);
    state.counters["other_painted_px"] = benchmark::Counter(otherArea, avg);
    rig.window().setColourMarks(false);
    rig.settle();
}

// Shuffle clicked with draws for exactly 99 moves, timed until the last move is painted.
void windowShuffle99(benchmark::State& state) {
    Rig& rig = *gRig;
    const std::vector<int> moves = mixedMoves(99, 777);
    long paints = 0;
    for (auto _ : state) {
        if (!rig.levelWaiting()) {
            state.SkipWithError("level 1 is not waiting for Shuffle");
            break;
        }
        rig.random().scriptShuffle(moves);
        const int before = rig.paints();
        const Clock::time_point t0 = Clock::now();
        QTest::mouseClick(rig.shuffleButton(), Qt::LeftButton);
        const bool painted = rig.waitForPaint(rig.paints());
        const Clock::time_point t1 = Clock::now();
        if (!painted || !rig.random().exhausted() || !rig.state().timerEnabled(2)) {
            state.SkipWithError("the shuffle did not run its 99 moves to the end");
            break;
        }
        state.SetIterationTime(seconds(t1 - t0));
        paints += rig.paints() - before;
    }
    state.counters["board_paints"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
    state.counters["moves"] = static_cast<double>(moves.size());
}

// The completing right press, timed until the goal poll has set up level 2. The press comes at a
// different moment of the poll's 50 ms cycle each time, as a player's would, swept evenly.
void windowLevelAdvance(benchmark::State& state) {
    static int sample = 0;
    Rig& rig = *gRig;
    auto* poll = rig.window().findChild<QTimer*>("Timer2");
    TickClock tick(poll);
    QPushButton* button = rig.moveButton(3);
    double waited = 0, work = 0, toPaint = 0;
    for (auto _ : state) {
        if (!rig.levelInPlay(oneMoveFromSolved(3)) || level1GoalHolds(rig.state().board)) {
            state.SkipWithError("level 1 is not one move from its goal");
            break;
        }
        rig.runFor((sample++ * 13) % 50);  // 13 and 50 share no factor: every phase comes round

        bool advanced = false;
        Clock::time_point done;
        int paintsAtDone = 0;
        QEventLoop loop;
        const auto watch = QObject::connect(poll, &QTimer::timeout, &loop, [&] {
            // Runs after the game's own handler of the same tick.
            if (!advanced && rig.state().levelFlag(2)) {
                done = Clock::now();
                paintsAtDone = rig.paints();
                advanced = true;
                loop.quit();
            }
        });
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        const Clock::time_point t0 = Clock::now();
        QTest::mousePress(button, Qt::RightButton);
        QTest::mouseRelease(button, Qt::RightButton);
        if (!advanced) loop.exec();
        QObject::disconnect(watch);
        if (!advanced) {
            state.SkipWithError("the level did not advance within a second");
            break;
        }
        state.SetIterationTime(seconds(done - t0));
        waited += seconds(tick.last - t0);
        work += seconds(done - tick.last);
        if (rig.waitForPaint(paintsAtDone)) toPaint += seconds(Clock::now() - done);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["poll_wait_ms"] = benchmark::Counter(waited * 1e3, avg);
    state.counters["tick_work_us"] = benchmark::Counter(work * 1e6, avg);
    state.counters["then_paint_us"] = benchmark::Counter(toPaint * 1e6, avg);
}

// On a screen given to the offscreen platform by a file (as bench/run.sh gives each size), the
// move benchmarks are named after it: "/screen:3840x2160@2" is a screen of 3840 x 2160 logical
// pixels at a device pixel ratio of 2.
std::string screenSuffix() {
    if (!qgetenv("QT_QPA_PLATFORM").contains("configfile")) return "";
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return "";
    return QString("/screen:%1x%2@%3")
        .arg(screen->geometry().width())
        .arg(screen->geometry().height())
        .arg(screen->devicePixelRatio())
        .toStdString();
}

void registerAll() {
    for (const bool marks : {false, true}) {
        const std::string suffix = (marks ? "_marks" : "") + screenSuffix();
        benchmark::RegisterBenchmark(("window/move/upper_left" + suffix).c_str(), windowMove, 3,
                                     marks, false)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("window/move/whole_board" + suffix).c_str(), windowMove, 0,
                                     marks, false)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("window/tap/upper_left", windowMove, 3, false, true)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("window/shuffle_99", windowShuffle99)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // One sample a repetition, so the median is the median of single level changes.
    benchmark::RegisterBenchmark("window/completing_move_to_next_level", windowLevelAdvance)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(40);
}

}  // namespace
}  // namespace tessaloop::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    tessaloop::bench::TimingApplication app(argc, argv);
    app.tracePaints = qEnvironmentVariableIsSet("BENCH_TRACE_PAINTS");
    tessaloop::shell::configureApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    using tessaloop::bench::gRig;
    gRig = std::make_unique<tessaloop::bench::Rig>();
    if (!gRig->start()) {
        std::fprintf(stderr, "the window did not reach level 1\n");
        return 1;
    }
    tessaloop::bench::registerAll();
    app.areaByWidget.clear();
    benchmark::RunSpecifiedBenchmarks();
    for (auto it = app.areaByWidget.cbegin(); it != app.areaByWidget.cend(); ++it)
        std::fprintf(stderr, "painted %-24s %12.0f px %9.3f ms\n", qPrintable(it.key()), it.value(),
                     app.timeByWidget.value(it.key()) * 1e3);
    const bool modal = gRig->modalSeen();
    gRig.reset();
    benchmark::Shutdown();
    if (modal) {
        std::fprintf(stderr, "a modal box opened during the run\n");
        return 1;
    }
    return 0;
}
