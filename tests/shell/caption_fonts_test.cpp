// The captions' and labels' fonts with no window made: the labels' family as it resolves, and the
// fitting of texts to their rooms, measured as the toolkit draws them.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "shell/window/caption_fonts.h"

namespace tessaloop {
namespace {

int drawnWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).size(Qt::TextShowMnemonic, text).width();
}

TEST(LabelFont, IsAnInstalledFamilyAndTheFontDrawnIsOfIt) {
    const QString family = shell::labelFamily();
    EXPECT_FALSE(QFontDatabase::styles(family).isEmpty()) << family.toStdString();
    const QFont font = shell::labelFont(16);
    EXPECT_EQ(font.pixelSize(), 16);
    EXPECT_EQ(QFontInfo(font).family(), family);
}

// Bases as the window has them: a label's font in pixels, a button's desktop font in points.
struct BaseCase {
    const char* name;
    QFont font;
};
void PrintTo(const BaseCase& c, std::ostream* o) {
    *o << c.name;
}
std::vector<BaseCase> bases() {
    QFont points = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    points.setPointSizeF(9);
    return {{"label font, 16 px", shell::labelFont(16)},
            {"label font, 32 px", shell::labelFont(32)},
            {"desktop font, 9 pt", points}};
}

class FittingFonts : public testing::TestWithParam<BaseCase> {
  protected:
    const QFont& base() const { return GetParam().font; }
    int width(const QString& text) const { return drawnWidth(base(), text); }
};
INSTANTIATE_TEST_SUITE_P(Bases, FittingFonts, testing::ValuesIn(bases()),
                         [](const testing::TestParamInfo<BaseCase>& info) {
                             return "base" + std::to_string(info.index);
                         });

TEST_P(FittingFonts, TextsThatFitKeepTheBaseFont) {
    const std::vector<QString> texts = {"&Shuffle", "E&xit", "Entire  Puzzle"};
    // "&Shuffle" draws no ampersand: the room of "Shuffle" is enough.
    const std::vector<int> rooms = {width("Shuffle"), width("Exit") + 10, width("Entire  Puzzle")};
    const std::vector<QFont> fonts = shell::fittingFonts(base(), texts, rooms);
    ASSERT_EQ(fonts.size(), texts.size());
    for (const QFont& f : fonts)
        EXPECT_EQ(f, base());
}

TEST_P(FittingFonts, TextsOverTheirRoomsShareOneNarrowedFontThatFitsEach) {
    const std::vector<QString> texts = {"Second Ring color =", "&Reset", "Fourth Ring color ="};
    const std::vector<int> rooms = {width(texts[0]) * 9 / 10, width(texts[1]),
                                    width(texts[2]) * 8 / 10};
    const std::vector<QFont> fonts = shell::fittingFonts(base(), texts, rooms);
    ASSERT_EQ(fonts.size(), texts.size());
    EXPECT_EQ(fonts[1], base()) << "a text that fits keeps the base font";
    EXPECT_EQ(fonts[0], fonts[2]) << "the narrowed texts look alike";
    EXPECT_LT(fonts[0].stretch(), 100);
    EXPECT_EQ(fonts[0].family(), base().family());
    for (std::size_t i : {0u, 2u})
        EXPECT_LE(drawnWidth(fonts[i], texts[i]), rooms[i]) << i;
    // Narrowed just enough: no smaller than the base font, where narrowing alone fits.
    EXPECT_EQ(fonts[0].pixelSize(), base().pixelSize());
    EXPECT_EQ(fonts[0].pointSizeF(), base().pointSizeF());
}

TEST_P(FittingFonts, WhereNarrowingCannotFitTheFontIsSmallerToo) {
    const std::vector<QString> texts = {"Entire  Puzzle"};
    const std::vector<int> rooms = {width(texts[0]) * 45 / 100};
    const QFont f = shell::fittingFonts(base(), texts, rooms).at(0);
    EXPECT_LE(drawnWidth(f, texts[0]), rooms[0]);
    if (base().pixelSize() > 0) {
        EXPECT_LT(f.pixelSize(), base().pixelSize());
    } else {
        EXPECT_LT(f.pointSizeF(), base().pointSizeF());
    }
}

TEST_P(FittingFonts, ATextWithNoRoomKeepsTheBaseFont) {
    const std::vector<QFont> fonts =
        shell::fittingFonts(base(), {"First Ring color =", "Upper  Left"}, {0, -5});
    for (const QFont& f : fonts)
        EXPECT_EQ(f, base());
}

// The five ring headers as the window places them, each with the room before its colour word:
// one font for the five, whichever must be narrowed, and every text a space clear of its word.
struct HeaderCase {
    const char* name;
    // Each header's room beyond its text in the labels' font, in that font's spaces.
    std::array<double, 5> spareSpaces;
};
void PrintTo(const HeaderCase& c, std::ostream* o) {
    *o << c.name;
}
class RingHeaders : public testing::TestWithParam<HeaderCase> {};
INSTANTIATE_TEST_SUITE_P(Rooms, RingHeaders,
                         testing::Values(HeaderCase{"EachFitsWithHalfASpaceToSpare",
                                                    {0.5, 0.5, 0.5, 0.5, 0.5}},
                                         HeaderCase{"OneFitsFourMustNarrow", {3, -2, -1, -2, -1}},
                                         HeaderCase{"AllHaveRoom", {2, 3, 2, 4, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(RingHeaders, ShareOneFontAndEndASpaceBeforeTheirWords) {
    const shell::Layout layout;  // the design size: 15 twips a pixel
    const QFont base = shell::labelFont(layout.fontPixels(12));
    const QFontMetrics m(base);
    const int space = m.horizontalAdvance(QLatin1Char(' '));
    const QStringList texts = {"First Ring color =", "Second Ring color =", "Third Ring color =",
                               "Fourth Ring color =", "Fifth Ring color ="};
    std::vector<std::unique_ptr<QLabel>> labels;
    std::vector<shell::PlacedControl> placed;
    std::vector<int> rooms;
    for (int k = 0; k < 5; ++k) {
        labels.push_back(std::make_unique<QLabel>(texts[k]));
        const int room = m.horizontalAdvance(texts[k]) +
                         int(std::lround(GetParam().spareSpaces[std::size_t(k)] * space));
        rooms.push_back(room);
        const shell::ControlPlace place{"header", 6240, 1320 + 360 * k, 0, 300, 12};
        placed.push_back({labels.back().get(), place, 6240 + room * shell::kTwipsPerPixel});
    }
    shell::fitFonts(placed, layout);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(texts[k].toStdString());
        EXPECT_EQ(labels[std::size_t(k)]->font(), labels[0]->font()) << "not one font";
        EXPECT_LE(QFontMetrics(labels[std::size_t(k)]->font()).horizontalAdvance(texts[k]) + space,
                  rooms[std::size_t(k)])
            << "less than a space before the colour word";
    }
    const bool allRoom =
        *std::min_element(GetParam().spareSpaces.begin(), GetParam().spareSpaces.end()) >= 1;
    if (allRoom) {
        EXPECT_EQ(labels[0]->font(), base) << "narrowed where all had room";
    }
}

}  // namespace
}  // namespace tessaloop
