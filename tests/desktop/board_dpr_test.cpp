// The board at a fractional device pixel ratio (run with QT_SCALE_FACTOR set, say 1.5): every
// pixel of a cell is an exact palette colour or its black outline, and no grey backing shows
// between square cells, at the design size and scaled up.
#include <QImage>

#include <cmath>
#include <map>
#include <set>

#include "shell/controls/board_widget.h"
#include "support/caption_fonts.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

constexpr QRgb kGrey = 0x808080;

// The window as the screen shows it, in device pixels.
QImage onScreen(shell::MainWindow& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class BoardAtFractionalRatio : public WindowTest, public testing::WithParamInterface<double> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        dpr = window->devicePixelRatioF();
        ASSERT_NE(dpr, std::floor(dpr)) << "run with QT_SCALE_FACTOR at a fractional value";
        waitForStartUp();
        // Pattern Play with a pattern move: white and blue cells side by side in every row.
        action("Pattern")->trigger();
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        const QSize design = shell::designSize();
        const double layoutScale = GetParam();
        window->showNormal();
        window->resize(int(std::ceil(design.width() * layoutScale)),
                       int(std::ceil(design.height() * layoutScale)) + menuHeight());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::abs(window->currentLayout().scale - layoutScale) < 0.01; }, 2000))
            << "layout scale " << window->currentLayout().scale;
    }
    int menuHeight() const { return window->clientArea()->y(); }

    // A point of the board widget, in device pixels of the window's image.
    QPoint device(QPointF boardPoint) const {
        const QPointF w =
            QPointF(window->boardWidget()->mapTo(window.get(), QPoint(0, 0))) + boardPoint;
        return QPoint(int(std::floor(w.x() * dpr)), int(std::floor(w.y() * dpr)));
    }
    QPoint centre(RowCol rc) const {
        return device(QRectF(window->boardWidget()->cellRect(rc)).center());
    }
    QRgb colourAt(RowCol rc) const { return s().board.at(rc) & 0xffffff; }

    // Every colour that a straight run of pixels shows, from one cell's centre to the next.
    static std::set<QRgb> run(const QImage& img, QPoint from, QPoint to) {
        std::set<QRgb> seen;
        const QPoint step(from.x() == to.x() ? 0 : 1, from.y() == to.y() ? 0 : 1);
        for (QPoint p = from; p != to + step; p += step)
            seen.insert(img.pixel(p) & 0xffffff);
        return seen;
    }

    double dpr = 1;
};
INSTANTIATE_TEST_SUITE_P(LayoutScales, BoardAtFractionalRatio, testing::Values(1.0, 1.37, 2.0));

TEST_P(BoardAtFractionalRatio, SquareCellsShowOnlyTheirColoursAndOutlines) {
    action("Squares")->trigger();
    const QImage img = onScreen(*window);
    // The whole square of the cells, a device pixel inside its edge.
    const QPoint topLeft = device(window->boardWidget()->cellRect({0, 0}).topLeft()) + QPoint(2, 2);
    const QPoint bottomRight =
        device(window->boardWidget()->cellRect({9, 9}).bottomRight()) - QPoint(2, 2);
    std::map<QRgb, int> counts;
    for (int y = topLeft.y(); y <= bottomRight.y(); ++y)
        for (int x = topLeft.x(); x <= bottomRight.x(); ++x)
            ++counts[img.pixel(x, y) & 0xffffff];
    std::map<QRgb, int> strays = counts;
    for (QRgb allowed : {0x000000u, 0x0000ffu, 0xffffffu})
        strays.erase(allowed);
    EXPECT_TRUE(strays.empty()) << strays.size() << " colours besides blue, white and black, first "
                                << std::hex << strays.begin()->first << " on " << std::dec
                                << strays.begin()->second << " pixels";
    EXPECT_EQ(counts.count(kGrey), 0u) << "the backing square shows between cells";
}

TEST_P(BoardAtFractionalRatio, NeighboursMeetSharplyInBothStyles) {
    for (const char* style : {"Squares", "RoundedSquares"}) {
        SCOPED_TRACE(style);
        action(style)->trigger();
        const QImage img = onScreen(*window);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
                EXPECT_EQ(img.pixel(centre({r, c})) & 0xffffff, colourAt({r, c}));
                // Across the edge to the right and the one below: the two fills and black, no
                // blend and no backing.
                if (c + 1 < kSide) {
                    EXPECT_EQ(
                        run(img, centre({r, c}), {centre({r, c + 1}).x(), centre({r, c}).y()}),
                        (std::set<QRgb>{0, colourAt({r, c}), colourAt({r, c + 1})}));
                }
                if (r + 1 < kSide) {
                    EXPECT_EQ(
                        run(img, centre({r, c}), {centre({r, c}).x(), centre({r + 1, c}).y()}),
                        (std::set<QRgb>{0, colourAt({r, c}), colourAt({r + 1, c})}));
                }
            }
    }
}

TEST_P(BoardAtFractionalRatio, RoundedCellsLeaveTheBackingInTheirCorners) {
    const QImage img = onScreen(*window);
    // Where four cells meet, away from the bold lines of row 5 and column 5.
    for (int r = 1; r < kSide; ++r)
        for (int c = 1; c < kSide; ++c) {
            if (r == 5 || c == 5) continue;
            const QPoint meet = (centre({r - 1, c - 1}) + centre({r, c})) / 2;
            EXPECT_EQ(img.pixel(meet) & 0xffffff, kGrey) << r << "," << c;
        }
}

TEST_P(BoardAtFractionalRatio, ColourMarksAreSharpAndCentred) {
    window->setColourMarks(true);
    for (const char* style : {"Squares", "RoundedSquares"}) {
        SCOPED_TRACE(style);
        action(style)->trigger();
        const QImage img = onScreen(*window);
        int blueCells = 0;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                if (colourAt({r, c}) != 0x0000ff) continue;
                ++blueCells;
                SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
                // Inside the cell, clear of its outline and corners: the blue fill and the
                // white square of its mark, no pixel blended between them.
                const QRect cell = window->boardWidget()->cellRect({r, c});
                const QPoint from = device(cell.topLeft()), to = device(cell.bottomRight());
                const int inset = (to.x() - from.x()) / 5;
                std::map<QRgb, int> seen;
                QRect white;
                for (int y = from.y() + inset; y <= to.y() - inset; ++y)
                    for (int x = from.x() + inset; x <= to.x() - inset; ++x) {
                        const QRgb p = img.pixel(x, y) & 0xffffff;
                        ++seen[p];
                        if (p == 0xffffff) white |= QRect(x, y, 1, 1);
                    }
                EXPECT_EQ(seen.size(), 2u) << "colours besides blue and white";
                EXPECT_GT(seen[0xffffff], 0);
                // Centred between the cell's black outlines, to a device pixel, where no bold
                // quadrant line covers part of the cell.
                auto byLine = [](int i) { return i == 0 || i == 4 || i == 5 || i == 9; };
                if (byLine(r) || byLine(c)) continue;
                const QPoint mid = centre({r, c});
                auto edge = [&](QPoint p, QPoint step) {
                    while ((img.pixel(p) & 0xffffff) != 0)
                        p += step;
                    return p;
                };
                const double fillX = (edge(mid, {-1, 0}).x() + edge(mid, {1, 0}).x()) / 2.0;
                const double fillY = (edge(mid, {0, -1}).y() + edge(mid, {0, 1}).y()) / 2.0;
                const QRectF w(white);
                EXPECT_LE(std::abs(w.center().x() - 0.5 - fillX), 1.0);
                EXPECT_LE(std::abs(w.center().y() - 0.5 - fillY), 1.0);
            }
        EXPECT_GT(blueCells, 0);
    }
}

TEST_P(BoardAtFractionalRatio, CaptionsThatFitKeepTheWindowsFontTheOthersShareOneNarrowedFont) {
    testing_support::expectCaptionFonts(*window);
}

}  // namespace
}  // namespace tessaloop
