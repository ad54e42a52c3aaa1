// What a move repaints, on screens of several sizes and ratios (each a run of its own: Qt's
// offscreen platform reads its screen from a file when the application starts): the cells that
// changed colour and the button that was pressed, nothing else; and what the screen then shows is
// what a full repaint of the window shows.
#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <map>
#include <string>
#include <vector>

#include "shell/controls/board_widget.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

// Every paint event any widget receives, with the region it asked for (the widget's own logical
// pixels).
class PaintLog : public QObject {
  public:
    PaintLog() { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    std::map<QWidget*, QRegion> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

std::string nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

struct MoveCase {
    int button;
    bool right;
};

class MoveRepaint : public testing_support::WindowTest,
                    public testing::WithParamInterface<MoveCase> {
  protected:
    void SetUp() override {
        window = std::make_unique<shell::MainWindow>(random);
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        waitForStartUp();
        // A level in play on a board mixed well enough that every move changes some cells.
        std::vector<int> moves;
        for (int i = 0; i < 60; ++i)
            moves.push_back((i * i * 7 + i * 3 + 1) % kMoveButtons);
        random.scriptShuffle(moves);
        QTest::mouseClick(button("cmdShuffle"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return random.exhausted() && s().timerEnabled(2); }));
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    void press(QPushButton* b, bool right) {
        if (right) {
            QTest::mousePress(b, Qt::RightButton);
            QTest::mouseRelease(b, Qt::RightButton);
        } else {
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    double ratio() const { return window->devicePixelRatioF(); }
};

const MoveCase kMoves[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, false},
                           {5, false}, {0, true},  {3, true},  {4, true}};
INSTANTIATE_TEST_SUITE_P(Moves, MoveRepaint, testing::ValuesIn(kMoves),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return "cmdMix" + std::to_string(info.param.button) +
                                    (info.param.right ? "Right" : "Left");
                         });

TEST_P(MoveRepaint, RepaintsTheChangedCellsAndThePressedButtonAlone) {
    QPushButton* b = moveButton(GetParam().button);
    ASSERT_TRUE(b->isEnabled());
    // The button is pressed once first, so that it holds the focus and every look it has is
    // settled: what the measured move repaints is the move's own.
    press(b, GetParam().right);
    settle();
    const Board before = s().board;
    PaintLog log;
    press(b, GetParam().right);
    settle();
    const Board after = s().board;
    shell::BoardWidget* board = window->boardWidget();

    QRegion changed;
    for (int id = 0; id < kCells; ++id)
        if (before.cells[std::size_t(id)] != after.cells[std::size_t(id)])
            changed += board->cellRect(rowColOf(CellId(id)));
    ASSERT_FALSE(changed.isEmpty()) << "the move changed no cell";

    const QRegion boardPainted = log.painted[board];
    EXPECT_TRUE((changed - boardPainted).isEmpty()) << "a changed cell was not repainted";
    // A cell's repaint reaches a pixel past it on each side, for the edges it shares.
    QRegion reach;
    for (const QRect& r : changed)
        reach += r.adjusted(-1, -1, 1, 1);
    EXPECT_TRUE((boardPainted - reach).isEmpty())
        << "the board repainted " << (boardPainted - reach).boundingRect().width() << " x "
        << (boardPainted - reach).boundingRect().height() << " pixels that did not change";

    for (const auto& [widget, region] : log.painted) {
        if (widget == board || widget == b) continue;
        if (widget == window->clientArea()) {
            // The client area shows round the button; beneath the board it shows nothing, and
            // at a ratio of 1 the board covers its part itself.
            if (ratio() == 1.0) {
                EXPECT_TRUE((region & board->geometry()).isEmpty())
                    << "the client area repainted beneath the board";
            }
            EXPECT_TRUE((region - board->geometry() - b->geometry()).isEmpty())
                << "the client area repainted away from the board and the button";
            continue;
        }
        ADD_FAILURE() << nameOf(widget) << " repainted, though nothing of it changed";
    }
}

TEST_P(MoveRepaint, LeavesOnScreenWhatAFullRepaintShows) {
    ASSERT_EQ(ratio(), 1.0) << "the screen is read back pixel for pixel at a ratio of 1 only";
    press(moveButton(GetParam().button), GetParam().right);
    settle();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
    const QImage full = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = screen.copy(QRect(window->mapToGlobal(QPoint(0, 0)), full.size()));
    ASSERT_EQ(shown.size(), full.size());
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            differing += shown.pixel(x, y) != full.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels differ from a full repaint of the window";
}

}  // namespace
}  // namespace tessaloop
