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
    // Where the design's top-left corner lies on the screen, in pixels, and its scale.
    struct Design {
        double x = 0, y = 0;
        double pixelsPerTwip = 1.0 / 15;
    };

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

        // This test's own Qt runs offscreen; the game where Qt chooses, as a player's would.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.remove("QT_SCALE_FACTOR");
        if (!ratio.isEmpty()) env.insert("QT_SCALE_FACTOR", QString::fromLatin1(ratio));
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
        design = {double(geometry.at("X")), 0, dpr / 15};
    }
    void TearDown() override {
        if (game.state() == QProcess::NotRunning) return;
        game.kill();
        game.waitForFinished();
    }

    // Where a point of the design's client area, in twips, shows on the screen.
    QPoint onScreen(double xTwips, double yTwips) const {
        return QPoint(int(std::floor(design.x + xTwips * design.pixelsPerTwip)),
                      int(std::floor(design.y + yTwips * design.pixelsPerTwip)));
    }

    // Finds the client area's top from the board's top edge. Down a column that passes between
    // two upper move buttons, the first black is that edge: a band as thick as a quadrant line on
    // the window's grey, 720 twips below the client area's top. Nothing while the window is not
    // drawn yet.
    std::optional<double> clientTopIn(const QImage& img) const {
        const int x = int(std::floor(geometry.at("X") + 4440.0 / 15 * dpr));
        const int bottom = geometry.at("Y") + geometry.at("HEIGHT");
        int y = geometry.at("Y");
        while (y < bottom && at(img, {x, y}) != kBlack)
            ++y;
        int band = 0;
        while (at(img, {x, y + band}) == kBlack)
            ++band;
        if (y >= bottom || at(img, {x, y - 1}) != kWindowGrey || std::abs(band - 3 * dpr) > 1)
            return std::nullopt;
        return y + band / 2.0 - 720.0 / 15 * dpr;
    }

    // On Wayland the compositor places the window and maximizes it, and the layout scales to its
    // size: the board's outer square tells where the design lies and at what scale. Across the
    // window at two fifths of its height, past its frame and the window's grey, the first black
    // is the board's left line (1200 twips); up and down it, its ends are the outer edges of the
    // top and bottom lines (720 and 5520 twips), each as thick as the left one, 45 twips. Nothing
    // while the window is not drawn yet.
    std::optional<Design> boardIn(const QImage& img) const {
        const QRect window(onWayland.rect.topLeft() * onWayland.outputScale,
                           onWayland.rect.size() * onWayland.outputScale);
        const int y = window.top() + window.height() * 2 / 5;
        int x = window.left();
        while (x < window.right() && at(img, {x, y}) != kWindowGrey)
            ++x;
        while (x < window.right() && at(img, {x, y}) == kWindowGrey)
            ++x;
        if (x >= window.right() || at(img, {x, y}) != kBlack) return std::nullopt;
        int band = 0;
        while (at(img, {x + band, y}) == kBlack)
            ++band;
        const int middle = x + band / 2;
        int top = y, bottom = y;
        while (top > window.top() && at(img, {middle, top - 1}) == kBlack)
            --top;
        while (bottom < window.bottom() && at(img, {middle, bottom + 1}) == kBlack)
            ++bottom;
        const double k = (bottom + 1 - top - band) / 4800.0;
        if (k <= 0 || std::abs(band - 45 * k) > 1.5) return std::nullopt;
        return Design{x + band / 2.0 - 1200 * k, top + band / 2.0 - 720 * k, k};
    }
    // Finds the design on the screen; false while the window is not drawn yet.
    bool locate(const QImage& img) {
        if (wayland) {
            const std::optional<Design> found = boardIn(img);
            if (found) design = *found;
            return bool(found);
        }
        const std::optional<double> top = clientTopIn(img);
        if (top) design.y = clientTop = *top;
        return bool(top);
    }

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
                if (!locate(img)) return false;
                for (int r = 0; r < kSide; ++r)
                    for (int c = 0; c < kSide; ++c)
                        if (at(img, probe(r, c)) != b.at(RowCol{r, c})) return false;
                return true;
            },
            kTimeoutMs);
        EXPECT_TRUE(shown) << "the screen never showed the expected board";
        return img;
    }

    void checkBoard(const QImage& img, const Board& board) {
        // The window's own grey, left of the board and between the upper move buttons.
        for (auto [x, y] : {std::pair{600, 3120}, std::pair{4440, 360}})
            EXPECT_EQ(at(img, onScreen(x, y)), kWindowGrey) << "window at " << x << "," << y;
        expectBoard(img, board, [this](double x, double y) { return onScreen(x, y); });
    }
    void key(const char* keys) { run("xdotool", {"key", keys}); }

    QStringList arguments;  // the game's command line
    bool probeFill = false;
    QProcess game;
    bool wayland = false;
    double dpr = 1;
    Design design;
    // On X: the window opens at its restored placement at the design size, so the client area
    // starts at the window's left edge and below the menu bar, whose height the picture tells.
    QString id;  // the game's window
    std::map<QString, int> geometry;
    double clientTop = 0;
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
