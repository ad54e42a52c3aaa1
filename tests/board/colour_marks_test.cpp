// The colour marks as data: one shape a colour, each in the ink that stands out on its cell.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "board/colour_marks.h"

namespace tessaloop {
namespace {

// WCAG relative luminance and contrast ratio, from the RGB values themselves.
double luminance(int r, int g, int b) {
    // Turns an sRGB channel from 0 to 255 into linear light from 0 to 1. The three weights in the
    // sum add up to 1, so white has luminance 1 and black 0.
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// The order of the arguments does not matter, as the lighter one is always divided by the darker.
// Adding 0.05 keeps the divisor above zero for black; black against white gives 1.05 / 0.05 = 21.
double contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct MarkCase {
    ColourItem item;
    int r, g, b;
    Mark mark;
    Ink ink;
};
// Blue is the one colour with white ink. Its luminance is 0.0722, so black reaches about 2.4 and
// white about 8.6. Red, at 0.2126, is the closest call for black: about 5.3 against 4.0.
const MarkCase kMarks[] = {
    {ColourItem::Red, 255, 0, 0, Mark::Disc, Ink::Black},
    {ColourItem::Blue, 0, 0, 255, Mark::Square, Ink::White},
    {ColourItem::Green, 0, 255, 0, Mark::Triangle, Ink::Black},
    {ColourItem::Yellow, 255, 255, 0, Mark::Diamond, Ink::Black},
    {ColourItem::Gray, 128, 128, 128, Mark::Frame, Ink::Black},
    {ColourItem::Magenta, 255, 0, 255, Mark::Plus, Ink::Black},
    {ColourItem::Cyan, 0, 255, 255, Mark::Ring, Ink::Black},
    {ColourItem::White, 255, 255, 255, Mark::Saltire, Ink::Black},
};

TEST(ColourMarks, EachColourHasItsOwnShape) {
    std::set<Mark> seen;
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(wordOf(c.item));
        EXPECT_EQ(markOf(c.item).mark, c.mark);
        // The set takes the marks the program returns, not those of the table, so its size of 8
        // proves that no two colours share a shape.
        seen.insert(markOf(c.item).mark);
        EXPECT_EQ(colourItemOf(rgb(c.r, c.g, c.b)), c.item);
    }
    EXPECT_EQ(seen.size(), 8u);
    // A colour outside the palette yields an empty optional, not the nearest item.
    EXPECT_EQ(colourItemOf(rgb(192, 192, 192)), std::nullopt) << "not one of the eight";
    EXPECT_EQ(colourItemOf(rgb(128, 0, 0)), std::nullopt);
}

TEST(ColourMarks, TheInkIsTheOneThatContrastsMoreAndReadsWell) {
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(wordOf(c.item));
        EXPECT_EQ(markOf(c.item).ink, c.ink);
        const double cell = luminance(c.r, c.g, c.b);
        // 0 and 1 are the luminances of pure black and pure white, the two inks.
        const double black = contrast(cell, 0), white = contrast(cell, 1);
        const double chosen = c.ink == Ink::Black ? black : white;
        // Fails if the table itself names the weaker ink. As the program's ink was compared with
        // the table above, the check holds for the program too.
        EXPECT_GE(chosen, std::max(black, white));
        EXPECT_GE(chosen, 4.5) << "the contrast asked of text on the web (WCAG AA)";
    }
    EXPECT_EQ(inkColour(Ink::Black), rgb(0, 0, 0));
    EXPECT_EQ(inkColour(Ink::White), rgb(255, 255, 255));
}

}  // namespace
}  // namespace tessaloop
