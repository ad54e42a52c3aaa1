// What the window draws at its finest: the marks' and the rounded cells' curved edges are smooth,
// not stair-stepped; the colour menus' swatches lie half a swatch clear of the menu's edge; the
// restored window can be made as small as a quarter of its design size.
#include <QMenu>
#include <QStyle>

#include <set>

#include "board/colour_marks.h"
#include "shell/controls/board_widget.h"
#include "shell/controls/mark_drawing.h"
#include "shell/window/layout.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// The marks with slanted or curved edges: smooth, their edges show shades between the ink and
// the colour beneath; squares, frames and crosses lie on whole pixels and show none.
bool hasCurvedEdges(Mark m) {
    return m == Mark::Disc || m == Mark::Triangle || m == Mark::Diamond || m == Mark::Ring ||
           m == Mark::Saltire;
}

// Pixels of `r` in `img` that are neither of two colours: the shades a smooth edge leaves.
int shades(const QImage& img, const QRect& r, QRgb a, QRgb b) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = img.pixel(x, y) & 0xffffff;
            n += p != (a & 0xffffff) && p != (b & 0xffffff);
        }
    return n;
}

class SmoothLook : public WindowTest {
  protected:
    QImage boardImage() const {
        return window->boardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(SmoothLook, MarksOnTheBoardHaveSmoothEdges) {
    waitForStartUp();
    action("ColorMarks")->trigger();
    ASSERT_TRUE(window->boardWidget()->colourMarks());
    const QImage img = boardImage();
    std::set<Mark> seen;
    for (int id = 0; id < kCells; ++id) {
        const RowCol rc = rowColOf(static_cast<CellId>(id));
        const Colour colour = s().board.at(rc);
        const std::optional<ColourItem> item = colourItemOf(colour);
        ASSERT_TRUE(item) << id;
        const ColourMark mark = markOf(*item);
        if (!hasCurvedEdges(mark.mark)) continue;
        const QRect cell = window->boardWidget()->cellRect(rc);
        const int side = shell::markSizeInCell(cell.width());
        const QRect box(cell.x() + (cell.width() - side) / 2, cell.y() + (cell.height() - side) / 2,
                        side, side);
        const int n = shades(img, box, colour, inkColour(mark.ink));
        EXPECT_GE(n, side / 2) << "cell " << id << " (mark " << int(mark.mark) << "): " << n
                               << " shaded pixels along its edge: drawn stair-stepped";
        seen.insert(mark.mark);
    }
    EXPECT_FALSE(seen.empty()) << "no cell with a curved mark on the board";
}

TEST_F(SmoothLook, SwatchesInTheColourMenusHaveSmoothEdges) {
    action("ColorMarks")->trigger();
    const std::pair<const char*, Colour> colours[] = {
        {"Red", 0xFF0000},  {"Blue", 0x0000FF},    {"Green", 0x00FF00}, {"Yellow", 0xFFFF00},
        {"Gray", 0x808080}, {"Magenta", 0xFF00FF}, {"Cyan", 0x00FFFF},  {"White", 0xFFFFFF}};
    int curved = 0;
    for (const auto& [name, colour] : colours) {
        QAction* a = action((std::string("First") + name).c_str());
        ASSERT_FALSE(a->icon().isNull()) << name;
        const ColourMark mark = markOf(*colourItemOf(colour));
        if (!hasCurvedEdges(mark.mark)) continue;
        ++curved;
        for (int size : {16, 24, 32}) {
            const QImage img =
                a->icon().pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
            const int n = shades(img, img.rect().adjusted(size / 8, size / 8, -size / 8, -size / 8),
                                 colour, inkColour(mark.ink));
            EXPECT_GE(n, size / 4) << name << " at " << size << " pixels: " << n
                                   << " shaded pixels: its mark drawn stair-stepped";
        }
    }
    EXPECT_EQ(curved, 5);
}

TEST_F(SmoothLook, RoundedCellsHaveSmoothCorners) {
    waitForStartUp();
    ASSERT_EQ(s().board.style, CellStyle::RoundedSquare);
    const QImage img = boardImage();
    for (int id : {0, 9, 44, 55, 90, 99}) {
        const RowCol rc = rowColOf(static_cast<CellId>(id));
        const QRect cell = window->boardWidget()->cellRect(rc);
        const int radius = cell.width() / 5;
        const QRgb fill = s().board.at(rc);
        // Each corner: the backing behind, the black outline, the cell's colour, and between them
        // the shades of a smooth curve.
        const QPoint corners[] = {cell.topLeft(), QPoint(cell.right() - radius + 1, cell.top()),
                                  QPoint(cell.left(), cell.bottom() - radius + 1),
                                  QPoint(cell.right() - radius + 1, cell.bottom() - radius + 1)};
        const QPoint outermost[] = {cell.topLeft(), cell.topRight(), cell.bottomLeft(),
                                    cell.bottomRight()};
        for (int k = 0; k < 4; ++k) {
            const QRgb backing = img.pixel(outermost[k]) & 0xffffff;
            int n = 0;
            for (int y = 0; y < radius; ++y)
                for (int x = 0; x < radius; ++x) {
                    const QRgb p = img.pixel(corners[k] + QPoint(x, y)) & 0xffffff;
                    n += p != 0 && p != (fill & 0xffffff) && p != backing;
                }
            EXPECT_GE(n, radius / 2) << "cell " << id << ", corner " << k << ": " << n
                                     << " shaded pixels: its rounded corner drawn jagged";
        }
    }
}

TEST_F(SmoothLook, SwatchesLieHalfASwatchInFromTheMenusEdge) {
    action("ColorMarks")->trigger();
    auto* menu = find<QMenu>("FirstRing");
    ASSERT_NE(menu, nullptr);
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QImage img = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int side = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
    int checked = 0;
    for (QAction* a : menu->actions()) {
        if (a->icon().isNull()) continue;
        const QRect item = menu->actionGeometry(a);
        // The swatch's dark border: its rightmost column in the item's middle row.
        int right = -1;
        for (int x = item.left(); x <= item.right(); ++x)
            if ((img.pixel(x, item.center().y()) & 0xffffff) == 0x404040) right = x;
        ASSERT_GE(right, 0) << a->text().toStdString() << ": no swatch";
        EXPECT_EQ(item.right() - right, side / 2)
            << a->text().toStdString() << ": the swatch lies " << item.right() - right
            << " pixels from the menu item's edge, not half a swatch (" << side / 2 << ")";
        ++checked;
    }
    EXPECT_EQ(checked, 8);
    menu->hide();
}

// On a screen with room, a player can shrink the restored window until its client area is a
// quarter of the design size each way, and no further.
TEST_F(SmoothLook, TheRestoredWindowShrinksToAQuarterOfItsDesignSize) {
    waitForStartUp();
    window->resize(1, 1);
    QApplication::processEvents();
    const QSize quarter = shell::designSize() / 4;
    const QRect available = window->screen()->availableGeometry();
    ASSERT_LT(quarter.width() * 2, available.width());
    ASSERT_LT(quarter.height() * 2, available.height());
    EXPECT_EQ(window->clientArea()->size(), quarter)
        << "the smallest client area is " << window->clientArea()->width() << " x "
        << window->clientArea()->height() << ", not a quarter of " << shell::designSize().width()
        << " x " << shell::designSize().height();
}

}  // namespace
}  // namespace tessaloop
