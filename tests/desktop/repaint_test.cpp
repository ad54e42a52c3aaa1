// What a move repaints, on screens of several sizes and ratios (each a run of its own: Qt's
// offscreen platform reads its screen from a file when the application starts, and Qt its scale
// factor): the cells that changed colour and the button that was pressed, nothing else; and what
// the window then shows is what a full repaint of the window shows, at every ratio.
#include <qpa/qplatformbackingstore.h>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <cmath>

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

// The window maximized with a level in play.
class PlayedWindow : public testing_support::WindowTest {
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
    // What the window shows: its backing store, in the window's own pixels.
    QImage shown() const {
        return window->backingStore()->handle()->toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Whether the window is painted at its ratio; not where the platform paints the window at one
    // pixel a logical pixel whatever the screen's ratio (the offscreen platform given a screen's
    // ratio in its file).
    bool atRatio() const { return shown().width() >= int(window->width() * ratio()); }
    // ... and every logical pixel is a whole number of the window's pixels.
    bool wholeDevicePixels() const { return atRatio() && ratio() == std::round(ratio()); }
};

class MoveRepaint : public PlayedWindow, public testing::WithParamInterface<MoveCase> {};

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
            // where the window is painted at its ratio the board covers its part itself.
            if (atRatio()) {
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
    press(moveButton(GetParam().button), GetParam().right);
    settle();
    // At once, so that nothing but the repaint changes what the window shows.
    const QImage afterMove = shown();
    window->repaint();
    const QImage full = shown();
    ASSERT_EQ(afterMove.size(), full.size());
    int differing = 0;
    QRect where;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x)
            if (afterMove.pixel(x, y) != full.pixel(x, y)) {
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
    EXPECT_EQ(differing, 0) << "pixels differ from a full repaint of the window, within "
                            << where.x() << ", " << where.y() << " " << where.width() << " x "
                            << where.height() << " of the window's pixels";

    // The board as it paints off the pixel grid too, where it clips each rectangle through the
    // region: a quarter of a pixel off, it moves itself back onto the grid, so it shows the same.
    if (!wholeDevicePixels()) return;
    shell::BoardWidget* board = window->boardWidget();
    const int r = int(ratio());
    QImage apart(board->size() * r, QImage::Format_RGB32);
    apart.setDevicePixelRatio(r);
    apart.fill(Qt::red);
    {
        QPainter p(&apart);
        p.translate(0.25 / r, 0.25 / r);
        board->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    apart.setDevicePixelRatio(1);
    const QImage onScreen =
        afterMove.copy(QRect(board->mapTo(window.get(), QPoint(0, 0)) * r, apart.size()));
    EXPECT_EQ(onScreen, apart) << "the board shows other pixels than it paints off the grid";
}

// A press shows each move button pressed, and its release shows it as it was before, pixel for
// pixel.
TEST_F(PlayedWindow, ShowsThePressAndTheReleaseOfEachMoveButton) {
    const double pixels = double(shown().width()) / window->width();  // the window's a logical one
    for (int i = 0; i < kMoveButtons; ++i) {
        QPushButton* b = moveButton(i);
        press(b, false);  // the button holds the focus from here on
        settle();
        // The button's square in the window's pixels, and a pixel round it.
        const QRect r = QRectF(QPointF(b->mapTo(window.get(), QPoint(0, 0))) * pixels,
                               QSizeF(b->size()) * pixels)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1);
        auto face = [&] { return shown().copy(r); };
        const QImage up = face();
        QTest::mousePress(b, Qt::LeftButton);
        settle();
        const QImage down = face();
        QTest::mouseRelease(b, Qt::LeftButton);
        settle();
        EXPECT_NE(down, up) << "the press of cmdMix(" << i << ") did not show";
        EXPECT_EQ(face(), up) << "the release of cmdMix(" << i << ") did not show it as it was";
    }
}

}  // namespace
}  // namespace tessaloop
