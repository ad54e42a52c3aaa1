// Change > Shapes as the screen shows it: the window's pixels read back from the X server, not the
// board painted afresh, so a board that left the old shapes on screen would be seen.
#include <QGuiApplication>
#include <QScreen>

#include <string>

#include "shell/controls/board_widget.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

constexpr QRgb kBacking = 0x808080;  // the grey square behind the cells
constexpr int kWaitMs = 3000;

struct ShapeCase {
    const char* item;    // the Shapes item chosen
    CellStyle before;    // the style the board shows until then
    bool squareCorners;  // whether a cell's corner shows its colour, not the backing grey
};

class ShapesOnScreen : public WindowTest, public testing::WithParamInterface<ShapeCase> {
  protected:
    // The window as the X server holds it.
    QImage screen() const {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Every cell whose corner or centre is not as the shape and the board's colours say: "" when
    // the screen shows every cell right.
    std::string wrongCells(const QImage& img, bool squareCorners) const {
        std::string out;
        const shell::BoardWidget* board = window->boardWidget();
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                const QRect cell = board->cellRect({r, c});
                // One pixel in from a corner that no quadrant line runs through: inside a
                // square's outline, outside a rounded one. The lines run along the board's edge
                // and between rows 4 and 5 and columns 4 and 5.
                const bool top = r % 5 != 0, left = c % 5 != 0;
                const QPoint inCorner(left ? cell.left() + 1 : cell.right() - 2,
                                      top ? cell.top() + 1 : cell.bottom() - 2);
                const QPoint corner = board->mapTo(window.get(), inCorner);
                const QPoint centre = board->mapTo(window.get(), cell.center());
                const QRgb colour = s().board.at(RowCol{r, c});
                const QRgb cornerSeen = img.pixel(corner) & 0xffffff;
                const QRgb centreSeen = img.pixel(centre) & 0xffffff;
                if (cornerSeen != (squareCorners ? colour : kBacking) || centreSeen != colour)
                    out += "(" + std::to_string(r) + "," + std::to_string(c) + ") corner " +
                           QString::number(cornerSeen, 16).toStdString() + " centre " +
                           QString::number(centreSeen, 16).toStdString() + "; ";
            }
        return out;
    }
};

const ShapeCase kShapes[] = {
    {"Squares", CellStyle::RoundedSquare, true},
    {"RoundedSquares", CellStyle::Square, false},
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.item;
}
INSTANTIATE_TEST_SUITE_P(Items, ShapesOnScreen, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.item); });

TEST_P(ShapesOnScreen, TheScreenShowsTheNewShapeOnEveryCell) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "the screen is read back from X";
    const ShapeCase& c = GetParam();
    waitForStartUp();
    // Pattern Play and 4 Quadrants: cells of two colours side by side in every ring.
    action("Pattern")->trigger();
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    if (c.before == CellStyle::Square) {
        action("Squares")->trigger();
        window->boardWidget()->update();  // the starting shapes on screen, however they came
    }
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wrongCells(screen(), !c.squareCorners).empty(); }, kWaitMs))
        << "before: " << wrongCells(screen(), !c.squareCorners);

    action(c.item)->trigger();
    (void)QTest::qWaitFor([&] { return wrongCells(screen(), c.squareCorners).empty(); }, kWaitMs);
    EXPECT_EQ(wrongCells(screen(), c.squareCorners), "") << "after " << c.item;
}

}  // namespace
}  // namespace tessaloop
