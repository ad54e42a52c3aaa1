// Color Marks on the real window under Xvfb: all eight colours at once, seen in greyscale and
// through simulations of the three kinds of dichromacy, must stay apart with the marks and do
// collapse without them; the option and the desktop action start with the marks; the marks follow
// a move.
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/game_on_screen.h"

#ifndef TESSALOOP_DESKTOP_ENTRY
#error "TESSALOOP_DESKTOP_ENTRY names the desktop entry that cmake --install installs"
#endif

namespace tessaloop {
namespace {

// A view of the screen: a 3 x 3 matrix applied to linear RGB. The dichromacies are the matrices
// of Machado, Oliveira and Fernandes (2009) at severity 1; greyscale keeps the luminance alone.
struct View {
    const char* name;
    double m[3][3];
};
constexpr View kViews[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"greyscale", {{0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}, {0.2126, 0.7152, 0.0722}}},
    {"protanopia",
     {{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},
    {"deuteranopia",
     {{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},
    {"tritanopia",
     {{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},
};

using Triple = std::array<double, 3>;

double linear(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIELAB (D65) of a linear RGB colour, clipped to the screen's gamut first.
Triple lab(Triple rgb) {
    for (double& c : rgb)
        c = std::clamp(c, 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// What a cell looks like: its square cut into 8 x 8 blocks, each the mean of its pixels' light as
// the view sees it, in CIELAB. A block is about 3.5 pixels at the design size, a millimetre on a
// usual screen: a detail the eye resolves at any usual distance from it.
constexpr int kBlocks = 8;
using Pattern = std::array<Triple, kBlocks * kBlocks>;

// Two cells look alike when no block of one differs from the same block of the other by 25 or
// more (CIE 1976 colour difference). With normal sight the game's two closest colours, grey and
// white, lie 46 apart; 25 is about half that, several times the difference the eye just notices.
constexpr double kAlike = 25;

double difference(const Pattern& a, const Pattern& b) {
    double worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double d = std::hypot(a[i][0] - b[i][0], a[i][1] - b[i][1], a[i][2] - b[i][2]);
        worst = std::max(worst, d);
    }
    return worst;
}

const char* word(Colour c) {
    for (int i = 0; i < kColourItems; ++i)
        if (colourOf(colourItemAt(i)) == c) return wordOf(colourItemAt(i)).data();
    return "?";
}

struct Closest {
    double differentColours = 1e9;  // the smallest difference between cells of two colours
    std::string pair;
    double sameColour = 0;  // the largest difference between two cells of one colour
};

class ColourMarksOnX : public GameOnX {
  protected:
    // The cell's square, 40 twips in from each edge, so its outline and its neighbours' stay out.
    Pattern look(const QImage& img, int r, int c, const View& v) const {
        const QPoint from = onScreen(1200 + 480 * c + 40, 720 + 480 * r + 40);
        const QPoint to = onScreen(1200 + 480 * c + 455, 720 + 480 * r + 455);
        std::array<Triple, kBlocks * kBlocks> sum{};
        std::array<int, kBlocks * kBlocks> count{};
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x) {
                const int bx = (x - from.x()) * kBlocks / (to.x() - from.x());
                const int by = (y - from.y()) * kBlocks / (to.y() - from.y());
                const QRgb p = at(img, {x, y});
                const Triple rgb = {linear(qRed(p)), linear(qGreen(p)), linear(qBlue(p))};
                auto& s = sum[static_cast<std::size_t>(by * kBlocks + bx)];
                for (int i = 0; i < 3; ++i)
                    for (int j = 0; j < 3; ++j)
                        s[static_cast<std::size_t>(i)] +=
                            v.m[i][j] * rgb[static_cast<std::size_t>(j)];
                ++count[static_cast<std::size_t>(by * kBlocks + bx)];
            }
        Pattern out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = lab({sum[i][0] / count[i], sum[i][1] / count[i], sum[i][2] / count[i]});
        return out;
    }

    Closest closest(const QImage& img, const Board& board, const View& v) const {
        std::vector<Pattern> cells;
        for (int id = 0; id < kCells; ++id)
            cells.push_back(look(img, id / kSide, id % kSide, v));
        Closest result;
        for (int a = 0; a < kCells; ++a)
            for (int b = a + 1; b < kCells; ++b) {
                const double d = difference(cells[static_cast<std::size_t>(a)],
                                            cells[static_cast<std::size_t>(b)]);
                const Colour ca = board.cells[static_cast<std::size_t>(a)];
                const Colour cb = board.cells[static_cast<std::size_t>(b)];
                if (ca == cb) {
                    result.sameColour = std::max(result.sameColour, d);
                } else if (d < result.differentColours) {
                    result.differentColours = d;
                    result.pair = std::string(word(ca)) + "/" + word(cb);
                }
            }
        return result;
    }

    // One menu command by its access keys, then the board it must show.
    void command(std::initializer_list<const char*> keys, const Board& expected) {
        for (const char* k : keys)
            key(k);
        waitForBoard(expected);
    }

    void save(const QImage& img, const char* what) const {
        const QString file = QString("colour_marks_%1_ratio%2.png").arg(what).arg(dpr);
        img.save(file);
        std::printf("screenshot: %s\n", file.toUtf8().constData());
    }

    // Waits until the cell at (r, c) shows this colour at its centre: the mark's ink or its fill.
    void waitForCentre(int r, int c, QRgb colour) {
        const bool shown =
            QTest::qWaitFor([&] { return at(xScreen(), centre(r, c)) == colour; }, kTimeoutMs);
        EXPECT_TRUE(shown) << "the centre of " << r << "," << c << " never turned " << std::hex
                           << colour;
    }
};

TEST_F(ColourMarksOnX, EightColoursStayApartInEveryViewWithMarksAndCollapseWithout) {
    probeFill = true;
    waitForBoard(startUp);

    // Pattern Play, every ring recoloured and the pattern move between: all eight colours show.
    Game model(headlessPlatform(), headlessPlatform());
    model.load();
    model.timerTick(1);
    model.patternClick();
    command({"alt+g", "a"}, model.state().board);
    const char* ringKeys[] = {"f", "s", "t", "o", "i"};
    const std::pair<ColourItem, const char*> first[] = {{ColourItem::Red, "r"},
                                                        {ColourItem::Green, "g"},
                                                        {ColourItem::Blue, "b"},
                                                        {ColourItem::Cyan, "c"},
                                                        {ColourItem::Yellow, "y"}};
    for (int k = 1; k <= kRings; ++k) {
        model.ringItemClick(k, first[k - 1].first);
        command({"alt+c", "c", ringKeys[k - 1], first[k - 1].second}, model.state().board);
    }
    for (int i = 0; i < 2; ++i) {
        model.command1Click();
        command({"alt+q"}, model.state().board);
    }
    const std::tuple<int, ColourItem, const char*> later[] = {
        {1, ColourItem::Gray, "a"}, {2, ColourItem::Magenta, "m"}, {5, ColourItem::White, "w"}};
    for (const auto& [k, item, letter] : later) {
        model.ringItemClick(k, item);
        command({"alt+c", "c", ringKeys[k - 1], letter}, model.state().board);
    }
    const Board eight = model.state().board;
    std::map<Colour, int> counts;
    for (Colour c : eight.cells)
        ++counts[c];
    ASSERT_EQ(counts.size(), 8u) << "all eight colours on the board";
    for (const auto& [colour, n] : counts)
        EXPECT_GE(n, 4) << word(colour);

    const QImage plain = waitForBoard(eight);
    save(plain, "off");
    command({"alt+c", "s", "m"}, eight);  // Change > Shapes > Color Marks
    // A red cell's disc, a cyan cell's hollow ring: the marks are drawn.
    const auto cellOf = [&](ColourItem item) {
        for (int id = 0; id < kCells; ++id)
            if (eight.cells[static_cast<std::size_t>(id)] == colourOf(item)) return id;
        return -1;
    };
    const int red = cellOf(ColourItem::Red);
    waitForCentre(red / kSide, red % kSide, 0x000000);
    const QImage marked = waitForBoard(eight);
    save(marked, "on");

    // The centre of each cell shows the ink that contrasts more with its colour, white on blue
    // and black on the rest, except in the hollow square of grey and the hollow ring of cyan.
    const std::map<Colour, QRgb> centres = {
        {0xff0000, 0x000000}, {0x0000ff, 0xffffff}, {0x00ff00, 0x000000}, {0xffff00, 0x000000},
        {0x808080, 0x808080}, {0xff00ff, 0x000000}, {0x00ffff, 0x00ffff}, {0xffffff, 0x000000}};
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            EXPECT_EQ(at(marked, centre(r, c)), centres.at(eight.at(RowCol{r, c})))
                << "centre of " << r << "," << c << ", " << word(eight.at(RowCol{r, c}));

    // Switching the marks on touched nothing but the cells: every pixel outside the board's
    // square is as it was, every button, label and menu bar.
    const QPoint boardFrom = onScreen(1200 - 45, 720 - 45),
                 boardTo = onScreen(6015 + 45, 5535 + 45);
    int changedOutside = 0;
    const int left = geometry.at("X"), top = geometry.at("Y");
    for (int y = top; y < top + geometry.at("HEIGHT"); ++y)
        for (int x = left; x < left + geometry.at("WIDTH"); ++x) {
            const bool inBoard =
                x >= boardFrom.x() && x < boardTo.x() && y >= boardFrom.y() && y < boardTo.y();
            if (!inBoard && at(plain, {x, y}) != at(marked, {x, y})) ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0) << "pixels outside the board changed with the marks";

    bool collapsed = false;
    for (const View& v : kViews) {
        const Closest on = closest(marked, eight, v);
        const Closest off = closest(plain, eight, v);
        std::printf(
            "%-12s marks on: two colours differ by at least %6.1f (%s), one colour by at most "
            "%4.1f; marks off: two colours by at least %6.1f (%s)\n",
            v.name, on.differentColours, on.pair.c_str(), on.sameColour, off.differentColours,
            off.pair.c_str());
        EXPECT_GE(on.differentColours, kAlike) << v.name << ": " << on.pair << " look alike";
        EXPECT_LT(on.sameColour, kAlike) << v.name << ": two cells of one colour look different";
        EXPECT_LT(off.sameColour, kAlike) << v.name;
        const std::string name = v.name;
        if (name == "normal") {
            EXPECT_GE(off.differentColours, kAlike) << "with normal sight the colours differ";
        }
        if ((name == "protanopia" || name == "deuteranopia") && off.differentColours < kAlike) {
            collapsed = true;
            EXPECT_TRUE(off.pair == "Green/Yellow" || off.pair == "Yellow/Green" ||
                        off.pair == "Cyan/White" || off.pair == "White/Cyan" ||
                        off.pair == "Blue/Magenta" || off.pair == "Magenta/Blue")
                << v.name << ": " << off.pair;
        }
    }
    EXPECT_TRUE(collapsed) << "without marks, two colours should look alike to a red-green "
                              "colour-blind eye: the measure could not fail";

    key("alt+x");
    EXPECT_TRUE(game.waitForFinished(kTimeoutMs));
}

// The option itself, or the command line of the desktop entry's action.
class StartedWithMarks : public ColourMarksOnX, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        const std::string source = GetParam();
        if (source == "option") {
            arguments = {"--color-marks"};
        } else {
            QFile entry(TESSALOOP_DESKTOP_ENTRY);
            ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(entry.readAll());
            const QRegularExpressionMatch m =
                // Within the action's group: up to the next line that opens a group.
                QRegularExpression(
                    R"(\[Desktop Action color-marks\](?:\n(?!\[)[^\n]*)*?\nExec=([^\n]*))")
                    .match(text);
            ASSERT_TRUE(m.hasMatch()) << "no Exec line in the color-marks action";
            QStringList exec = m.captured(1).split(' ', Qt::SkipEmptyParts);
            ASSERT_EQ(exec.value(0), "tessaloop");
            arguments = exec.mid(1);
        }
        ColourMarksOnX::SetUp();
    }
};

TEST_P(StartedWithMarks, ShowsTheMarksFromTheStartAndTheyFollowAMove) {
    probeFill = true;
    const QImage start = waitForBoard(startUp);
    // Level 1: blue rings with white squares, the white centre with black crosses.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            EXPECT_EQ(at(start, centre(r, c)),
                      startUp.at(RowCol{r, c}) == 0x0000ff ? 0xffffffu : 0x000000u)
                << r << "," << c;

    key("alt+g");
    key("a");
    const QImage before = waitForBoard(pattern);
    save(before, "before_move");
    key("alt+q");  // 4 Quadrants
    const QImage after = waitForBoard(quadrants);
    save(after, "after_move");

    // Each cell after the move looks like the cells of its colour before it, and unlike the
    // others: its mark went with its colour.
    const View& normal = kViews[0];
    const Pattern white = look(before, 0, 0, normal), blue = look(before, 1, 1, normal);
    ASSERT_EQ(pattern.at(RowCol{0, 0}), 0xffffffu);
    ASSERT_EQ(pattern.at(RowCol{1, 1}), 0x0000ffu);
    int moved = 0;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const Colour now = quadrants.at(RowCol{r, c});
            moved += now != pattern.at(RowCol{r, c}) ? 1 : 0;
            const Pattern p = look(after, r, c, normal);
            const Pattern& same = now == 0xffffff ? white : blue;
            const Pattern& other = now == 0xffffff ? blue : white;
            EXPECT_LT(difference(p, same), kAlike) << r << "," << c;
            EXPECT_GE(difference(p, other), kAlike) << r << "," << c;
        }
    EXPECT_GT(moved, 0);

    key("alt+x");
    EXPECT_TRUE(game.waitForFinished(kTimeoutMs));
}
INSTANTIATE_TEST_SUITE_P(Sources, StartedWithMarks, testing::Values("option", "desktop_action"));

}  // namespace
}  // namespace tessaloop
