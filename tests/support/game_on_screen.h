// The built game on the display the test runs beside, for the tests that read it back as pixels:
// on a real X server (Xvfb, no window manager) driven with xdotool and read with ImageMagick's
// import; on a real Wayland compositor (weston, headless) found through weston-debug's scene graph
// and read with weston-screenshooter. The game's process, its window's place, the board's cells on
// the screen.
#pragma once

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "game/game.h"

#ifndef TESSALOOP_BINARY
#error "TESSALOOP_BINARY names the game binary"
#endif

namespace tessaloop {
namespace {

constexpr int kTimeoutMs = 10000;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;        // the backing square
constexpr QRgb kWindowGrey = 0xc0c0c0;  // the window's background

// The game's own rules run headless, for the boards the screen must show.
class Headless : public Platform, public RandomSource {
  public:
    bool pumpEvents() override { return true; }
    void showMessage(std::string_view, std::string_view) override {}
    void endProgram() override {}
    void reseed() override {}
    float draw() override { return 0; }
};

// The boards the screen must show, from the game's own rules run headless: level 1 after the
// start-up tick, then Game > Pattern Play, then 4 Quadrants.
std::tuple<Board, Board, Board> expectedBoards() {
    Headless headless;
    Game model(headless, headless);
    model.load();
    model.timerTick(1);
    const Board startUp = model.state().board;
    model.patternClick();
    const Board pattern = model.state().board;
    model.command1Click();
    return {startUp, pattern, model.state().board};
}

struct Run {
    int status;
    QString out;
};

// Runs a command on the test's X server to its end.
Run run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString()
                      << ": no answer in time";
        return {-1, {}};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " " << args.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

// The whole screen as the X server holds it.
QImage xScreen() {
    QProcess p;
    p.start("import", {"-window", "root", "-depth", "8", "ppm:-"});
    if (!p.waitForFinished(kTimeoutMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "import: " << p.readAllStandardError().toStdString();
        return {};
    }
    QImage img;
    if (!img.loadFromData(p.readAllStandardOutput(), "PPM")) ADD_FAILURE() << "import: no picture";
    return img.convertToFormat(QImage::Format_RGB32);
}

// The whole output as weston holds it, in device pixels; the screenshooter names its file itself.
QImage waylandScreen() {
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start("weston-screenshooter", {});
    if (!p.waitForFinished(kTimeoutMs) || p.exitCode() != 0) {
        ADD_FAILURE() << "weston-screenshooter: " << p.readAllStandardError().toStdString()
                      << " (weston needs --debug)";
        return {};
    }
    const QStringList files = QDir(dir.path()).entryList({"*.png"}, QDir::Files);
    if (files.size() != 1) {
        ADD_FAILURE() << "weston-screenshooter: no single picture";
        return {};
    }
    return QImage(dir.filePath(files.front())).convertToFormat(QImage::Format_RGB32);
}

// A top-level window as weston knows it: the xdg-toplevel title and app id its client gave, and
// where it lies, in logical pixels.
struct WaylandWindow {
    QString title, appId;
    QRect rect;
    int outputScale = 1;
};

// The scene graph's view of the process's top-level window, if it has one yet: a line
// "View 0 (role xdg_toplevel, PID 123, surface ID 7, top-level window ' Tessaloop' of <app id>,
// 0x55...):", then "position: (0, 0) -> (1280, 1024)" on the next.
std::optional<WaylandWindow> waylandWindow(qint64 pid) {
    const QString graph = run("weston-debug", {"scene-graph"}).out;
    static const QRegularExpression view(
        R"(role xdg_toplevel, PID (\d+), [^\n]*top-level window '(.*)' of ([^,\n]*), 0x[0-9a-f]+\):\n)"
        R"(\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\))");
    static const QRegularExpression scale(R"(\n\s*scale: (\d+)\n)");
    for (auto m = view.globalMatch(graph); m.hasNext();) {
        const QRegularExpressionMatch v = m.next();
        if (v.captured(1).toLongLong() != pid) continue;
        WaylandWindow w;
        w.title = v.captured(2);
        w.appId = v.captured(3);
        w.rect = QRect(QPoint(v.captured(4).toInt(), v.captured(5).toInt()),
                       QPoint(v.captured(6).toInt() - 1, v.captured(7).toInt() - 1));
        const QRegularExpressionMatch s = scale.match(graph);
        if (s.hasMatch()) w.outputScale = s.captured(1).toInt();
        return w;
    }
    return std::nullopt;
}

QRgb at(const QImage& img, QPoint p) {
    return img.valid(p) ? img.pixel(p) & 0xffffff : 0x123456;
}

// Where the client area's twips lie on the screen, read off the board itself: its three
// horizontal and three vertical quadrant lines are the only long black bands with the window's
// grey at both ends, at 720, 3120 and 5520 twips down and 1200, 3600 and 6000 across.
struct Mapping {
    double x0, y0, perTwip;  // device pixels
    QPoint at(double xTwips, double yTwips) const {
        return QPoint(int(std::floor(x0 + xTwips * perTwip)),
                      int(std::floor(y0 + yTwips * perTwip)));
    }
    QRect rect(int left, int top, int width, int height) const {
        return QRect(at(left, top), at(left + width, top + height) - QPoint(1, 1));
    }
};

// A band of lines (rows, or columns) that each hold a long black run: where its middle lies, and
// how many lines thick it is.
struct Band {
    double centre;
    int thickness;
};

// The bands of lines (rows, or columns when `across`) that hold a black run of at least `least`
// pixels with the window's grey at both ends.
std::vector<Band> blackBands(const QImage& img, bool across, int least) {
    const int lines = across ? img.width() : img.height();
    const int length = across ? img.height() : img.width();
    auto pixel = [&](int line, int i) { return across ? at(img, {line, i}) : at(img, {i, line}); };
    std::vector<int> hits;
    for (int line = 0; line < lines; ++line) {
        int i = 0;
        while (i < length) {
            if (pixel(line, i) != kBlack) {
                ++i;
                continue;
            }
            int j = i;
            while (j < length && pixel(line, j) == kBlack)
                ++j;
            if (j - i >= least && pixel(line, i - 1) == kWindowGrey &&
                pixel(line, j) == kWindowGrey) {
                hits.push_back(line);
                break;
            }
            i = j;
        }
    }
    std::vector<Band> bands;
    for (std::size_t a = 0; a < hits.size();) {
        std::size_t b = a;
        while (b + 1 < hits.size() && hits[b + 1] == hits[b] + 1)
            ++b;
        bands.push_back({(hits[a] + hits[b] + 1) / 2.0, hits[b] - hits[a] + 1});
        a = b + 1;
    }
    return bands;
}

// Where the board lies on the screen, on X and on Wayland, with or without a window manager, at
// any scale: its three horizontal and three vertical quadrant lines, evenly spaced, each as thick
// as a quadrant line (45 twips). Nothing while the window is not drawn yet.
std::optional<Mapping> findBoard(const QImage& img) {
    constexpr int kLeast = 100;  // the board is wider than this on every screen tested
    const std::vector<Band> rows = blackBands(img, false, kLeast);
    const std::vector<Band> columns = blackBands(img, true, kLeast);
    if (rows.size() != 3 || columns.size() != 3) return std::nullopt;
    const double perY = (rows[2].centre - rows[0].centre) / 4800;
    const double perX = (columns[2].centre - columns[0].centre) / 4800;
    if (std::abs(perX - perY) > 0.02 * perY ||
        std::abs(rows[1].centre - (rows[0].centre + 2400 * perY)) > 2)
        return std::nullopt;
    const double per = (perX + perY) / 2;
    for (const std::vector<Band>* bands : {&rows, &columns})
        for (const Band& band : *bands)
            if (std::abs(band.thickness - 45 * per) > 1.5) return std::nullopt;
    return Mapping{columns[0].centre - 1200 * perX, rows[0].centre - 720 * perY, per};
}

// Checks that the screen shows this board where onScreen maps the client area's twips: every
// cell's centre, the pixels between neighbours, the backing in the rounded corners and the
// quadrant lines.
template <typename OnScreen>
void expectBoard(const QImage& img, const Board& board, OnScreen onScreen) {
    auto centre = [&](int r, int c) {
        return onScreen(1200 + 480 * c + 247.5, 720 + 480 * r + 247.5);
    };
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            EXPECT_EQ(at(img, centre(r, c)), board.at(RowCol{r, c}))
                << "centre of " << r << "," << c;
    // Between the centres of two neighbours: their fills and black outlines, sharp, nothing
    // blended and no backing showing through.
    for (int i = 0; i + 1 < kSide; ++i)
        for (auto [a, b] : {std::pair{RowCol{i, 2}, RowCol{i + 1, 2}},
                            std::pair{RowCol{2, i}, RowCol{2, i + 1}}}) {
            const std::set<QRgb> allowed = {kBlack, board.at(a), board.at(b)};
            const QPoint from = centre(a.row, a.col), to = centre(b.row, b.col);
            const QPoint step(from.x() == to.x() ? 0 : 1, from.y() == to.y() ? 0 : 1);
            for (QPoint p = from; p != to; p += step)
                if (!allowed.count(at(img, p))) {
                    ADD_FAILURE() << "colour " << std::hex << at(img, p) << std::dec << " between "
                                  << a.row << "," << a.col << " and " << b.row << "," << b.col;
                    break;
                }
        }
    // Rounded cells leave the grey backing where four of them meet, away from the bold lines.
    for (int r = 1; r < kSide; ++r)
        for (int c = 1; c < kSide; ++c) {
            if (r == 5 || c == 5) continue;
            EXPECT_EQ(at(img, onScreen(1200 + 480 * c + 7.5, 720 + 480 * r + 7.5)), kGrey)
                << "corner at " << r << "," << c;
        }
    // The quadrant lines, at a quarter and three quarters of each of the twelve.
    const int lines[][4] = {
        {1200, 3120, 3600, 3120}, {6000, 5520, 3600, 5520}, {6000, 720, 3600, 720},
        {3600, 720, 3600, 3120},  {1200, 720, 1200, 3120},  {3600, 720, 1200, 720},
        {3600, 3120, 3600, 5520}, {3600, 3120, 6000, 3120}, {1200, 3120, 1200, 5520},
        {6000, 720, 6000, 3120},  {6000, 3120, 6000, 5520}, {3600, 5520, 1200, 5520}};
    for (const auto& l : lines)
        for (double t : {0.25, 0.75})
            EXPECT_EQ(at(img, onScreen(l[0] + (l[2] - l[0]) * t, l[1] + (l[3] - l[1]) * t)), kBlack)
                << "line from " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
}

// The game on the display the test runs beside: X under with_xvfb.sh, Wayland (and no X) under
// with_weston.sh.
class GameOnScreen : public testing::Test {
  protected:
    static bool waylandOnly() {
        return qEnvironmentVariableIsEmpty("DISPLAY") &&
               !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    }

    void SetUp() override {
        wayland = waylandOnly();
        ASSERT_TRUE(wayland || !qEnvironmentVariableIsEmpty("DISPLAY"))
            << "run under tests/desktop/with_xvfb.sh or with_weston.sh";
        const QByteArray ratio = qgetenv("SCREENSHOT_SCALE_FACTOR");
        dpr = ratio.isEmpty() ? 1.0 : ratio.toDouble();
        small = qEnvironmentVariableIntValue("SCREENSHOT_SMALL_SCREEN") == 1;
        managed = !qEnvironmentVariableIsEmpty("XVFB_WM");

        // This test's own Qt runs offscreen; the game where Qt chooses, as a player's would.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_SCALE_FACTOR");
        if (!ratio.isEmpty()) env.insert("QT_SCALE_FACTOR", QString::fromLatin1(ratio));
        adjustEnvironment(env);
        if (HasFatalFailure()) return;
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(TESSALOOP_BINARY, arguments);
        ASSERT_TRUE(game.waitForStarted(kTimeoutMs));

        std::tie(startUp, pattern, quadrants) = expectedBoards();

        if (wayland) {
            std::optional<WaylandWindow> found;
            (void)QTest::qWaitFor([&] { return bool(found = waylandWindow(game.processId())); },
                                  kTimeoutMs);
            ASSERT_TRUE(found) << "weston never showed the game's window";
            onWayland = *found;
            return;
        }
        // --sync waits for the window to be mapped; the bound is run()'s.
        const QStringList found =
            run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^ Tessaloop$"})
                .out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(found.size(), 1) << found.join(',').toStdString();
        id = found.front();
        for (const QString& line :
             run("xdotool", {"getwindowgeometry", "--shell", id}).out.split('\n'))
            if (line.contains('='))
                geometry[line.section('=', 0, 0)] = line.section('=', 1).toInt();
        ASSERT_TRUE(geometry.count("X") && geometry.count("WIDTH"));
        run("xdotool", {"windowfocus", "--sync", id});
    }
    void TearDown() override {
        if (game.state() == QProcess::NotRunning) return;
        game.kill();
        game.waitForFinished();
    }

    // Where a point of the design's client area, in twips, shows on the screen.
    QPoint onScreen(double xTwips, double yTwips) const { return map.at(xTwips, yTwips); }

    QPoint centre(int r, int c) const {
        return onScreen(1200 + 480 * c + 247.5, 720 + 480 * r + 247.5);
    }
    // Where the board is read while waiting for it: the centres, or with marks on, a point of the
    // fill between a cell's left edge and its mark.
    QPoint probe(int r, int c) const {
        return probeFill ? onScreen(1200 + 480 * c + 75, 720 + 480 * r + 247.5) : centre(r, c);
    }
    // Polls the screen until every cell centre shows this board.
    QImage waitForBoard(const Board& b) {
        QImage img;
        const bool shown = QTest::qWaitFor(
            [&] {
                img = wayland ? waylandScreen() : xScreen();
                const std::optional<Mapping> found = findBoard(img);
                if (!found) return false;
                map = *found;
                for (int r = 0; r < kSide; ++r)
                    for (int c = 0; c < kSide; ++c)
                        if (at(img, probe(r, c)) != b.at(RowCol{r, c})) return false;
                return true;
            },
            kTimeoutMs);
        EXPECT_TRUE(shown) << "the screen never showed the expected board";
        // The window may still be drawing the rest of what changed with the board (or laying
        // itself out afresh, maximized): read on until two pictures in a row are the same.
        QImage again;
        const bool still = QTest::qWaitFor(
            [&] {
                again = wayland ? waylandScreen() : xScreen();
                if (again == img) return true;
                img = again;
                return false;
            },
            kTimeoutMs);
        EXPECT_TRUE(still) << "the screen never held still";
        if (const std::optional<Mapping> found = findBoard(img)) map = *found;
        if (shown && !wayland && !managed && !small) {
            // With no window manager, on a screen with room, the window lies at its restored
            // placement at the design size: the client area starts at the window's left edge.
            EXPECT_NEAR(map.x0, geometry.at("X"), 1) << "the board's place in the window";
            EXPECT_NEAR(map.perTwip * 15, dpr, 0.02 * dpr) << "the board's scale";
        }
        return img;
    }

    void checkBoard(const QImage& img, const Board& board) {
        // The window's own grey, left of the board and between the upper move buttons.
        for (auto [x, y] : {std::pair{600, 3120}, std::pair{4440, 360}})
            EXPECT_EQ(at(img, onScreen(x, y)), kWindowGrey) << "window at " << x << "," << y;
        expectBoard(img, board, [this](double x, double y) { return onScreen(x, y); });
    }
    void key(const char* keys) { run("xdotool", {"key", keys}); }

    // What the game's environment gets beyond the test's own and the scale factor.
    virtual void adjustEnvironment(QProcessEnvironment&) {}

    QStringList arguments;  // the game's command line
    bool probeFill = false;
    bool small = false;    // a screen smaller than the design size
    bool managed = false;  // a window manager places the window
    QProcess game;
    bool wayland = false;
    double dpr = 1;
    Mapping map{};  // where the board was last found
    QString id;     // on X: the game's window, and where it lies
    std::map<QString, int> geometry;
    WaylandWindow onWayland;            // on Wayland
    Board startUp, pattern, quadrants;  // what the screen must show after each step

    Headless& headlessPlatform() { return headless_; }

  private:
    Headless headless_;
};

class GameOnX : public GameOnScreen {
  protected:
    void SetUp() override {
        if (waylandOnly())
            GTEST_SKIP() << "weston's headless output has no seat: nothing can type on Wayland; "
                            "GameOnWayland checks what can be seen there";
        GameOnScreen::SetUp();
    }
};

class GameOnWayland : public GameOnScreen {
  protected:
    void SetUp() override {
        if (!waylandOnly()) GTEST_SKIP() << "on X, GameOnX checks these and what the keyboard does";
        GameOnScreen::SetUp();
    }
};

}  // namespace
}  // namespace tessaloop
