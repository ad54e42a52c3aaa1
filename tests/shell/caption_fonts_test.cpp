// The captions' and labels' fonts with no window made: the labels' family as it resolves, and the
// fitting of texts to their rooms, measured as the toolkit draws them.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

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

}  // namespace
}  // namespace tessaloop
