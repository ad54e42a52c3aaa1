// The layout's mapping of the controls' places in twips to pixels, with no window made: one scale,
// centred in the client area, touching rectangles touching at any scale, the labels' fonts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/board.h"
#include "shell/window/layout.h"
#include "shell/window/places.h"

namespace tessaloop {
namespace {

struct ClientCase {
    const char* name;
    QSize client;
    double scale;
    QPoint origin;
};
const ClientCase kClients[] = {
    {"the design size", {641, 417}, 1, {0, 0}},
    {"twice the design size", {1282, 834}, 2, {0, 0}},
    {"twice as tall, wider still: centred across", {1382, 834}, 2, {50, 0}},
    {"twice as wide, taller still: centred down", {1282, 934}, 2, {0, 50}},
    {"half the design size", {320, 208}, 208.0 / 417, {0, 0}},
};

TEST(Layout, FillsTheClientAreaAtOneScaleCentredInTheSpareRoom) {
    for (const ClientCase& c : kClients) {
        SCOPED_TRACE(c.name);
        const shell::Layout l = shell::Layout::fitting(c.client);
        EXPECT_NEAR(l.scale, c.scale, 1e-9);
        EXPECT_EQ(l.origin, c.origin);
        // The design's far corner lands on the client area's edge, or within a pixel of it.
        const QRect design = l.rect(0, 0, shell::kDesignWidthTwips, shell::kDesignHeightTwips);
        EXPECT_TRUE(QRect(QPoint(), c.client).adjusted(0, 0, 1, 1).contains(design));
        EXPECT_TRUE(std::abs(design.right() + 1 - (c.client.width() - c.origin.x())) <= 1 ||
                    std::abs(design.bottom() + 1 - (c.client.height() - c.origin.y())) <= 1);
    }
}

TEST(Layout, RectanglesThatTouchInTwipsTouchInPixelsAtAnyScale) {
    for (double scale : {0.5, 1.0, 1.37, 2.53, 5.12}) {
        SCOPED_TRACE(scale);
        const shell::Layout l{scale, QPoint(7, 3)};
        // Neighbouring cells of the board: each starts on the pixel after the last one's pitch.
        for (int col = 0; col + 1 < kSide; ++col) {
            const QRect a = l.rect(kBoardLeft + kCellPitch * col, kBoardTop, kCellPitch, 300);
            const QRect b = l.rect(kBoardLeft + kCellPitch * (col + 1), kBoardTop, kCellPitch, 300);
            EXPECT_EQ(a.right() + 1, b.left()) << col;
        }
    }
}

TEST(Layout, LabelFontsTakeTwentyTwipsToThePoint) {
    EXPECT_EQ(shell::Layout{}.fontPixels(12), 16);
    EXPECT_EQ(shell::Layout{}.fontPixels(9.75), 13);
    EXPECT_EQ((shell::Layout{2.0, {}}.fontPixels(12)), 32);
    EXPECT_EQ((shell::Layout{0.01, {}}.fontPixels(12)), 1) << "never below a pixel";
}

}  // namespace
}  // namespace tessaloop
