// The built game on a real X server (Xvfb, no window manager), for the tests that drive it with
// xdotool and read it back with ImageMagick's import: the game's process, its window's place, the
// board's cells on the screen.
#pragma once

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <map>
#include <optional>
#include <set>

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
QImage screen() {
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

QRgb at(const QImage& img, QPoint p) {
    return img.valid(p) ? img.pixel(p) & 0xffffff : 0x123456;
}

class GameOnX : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"))
            << "run under tests/desktop/with_xvfb.sh";
        const QByteArray ratio = qgetenv("SCREENSHOT_SCALE_FACTOR");
        dpr = ratio.isEmpty() ? 1.0 : ratio.toDouble();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");  // this test's own Qt runs offscreen; the game on X
        env.remove("QT_SCALE_FACTOR");
        if (!ratio.isEmpty()) env.insert("QT_SCALE_FACTOR", QString::fromLatin1(ratio));
        game.setProcessEnvironment(env);
        game.setProcessChannelMode(QProcess::ForwardedChannels);
        game.start(TESSALOOP_BINARY, arguments);
        ASSERT_TRUE(game.waitForStarted(kTimeoutMs));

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

        Game model(headless_, headless_);
        model.load();
        model.timerTick(1);
        startUp = model.state().board;
        model.patternClick();
        pattern = model.state().board;
        model.command1Click();
        quadrants = model.state().board;
    }
    void TearDown() override {
        if (game.state() == QProcess::NotRunning) return;
        game.kill();
        game.waitForFinished();
    }

    // Where a point of the design's client area, in twips, shows on the screen. The window
    // opens at its restored placement at the design size, so the client area starts at the
    // window's left edge and below the menu bar, whose height the picture tells.
    QPoint onScreen(double xTwips, double yTwips) const {
        return QPoint(int(std::floor(geometry.at("X") + xTwips / 15 * dpr)),
                      int(std::floor(clientTop + yTwips / 15 * dpr)));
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
                img = screen();
                const std::optional<double> top = clientTopIn(img);
                if (!top) return false;
                clientTop = *top;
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
                        ADD_FAILURE()
                            << "colour " << std::hex << at(img, p) << std::dec << " between "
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
                EXPECT_EQ(at(img, onScreen(l[0] + (l[2] - l[0]) * t, l[1] + (l[3] - l[1]) * t)),
                          kBlack)
                    << "line from " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3];
    }
    void key(const char* keys) { run("xdotool", {"key", keys}); }

    QStringList arguments;  // the game's command line
    bool probeFill = false;
    QProcess game;
    double dpr = 1;
    QString id;  // the game's window
    std::map<QString, int> geometry;
    double clientTop = 0;
    Board startUp, pattern, quadrants;  // what the screen must show after each step

    Headless& headlessPlatform() { return headless_; }

  private:
    Headless headless_;
};

}  // namespace
}  // namespace tessaloop
