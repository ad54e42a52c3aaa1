// The built game on a real X server (Xvfb, no window manager), driven with xdotool and read back
// with ImageMagick's import: its title, and the pixels of its board at start-up and after
// Game > Pattern Play and 4 Quadrants, chosen with the access keys. On a real Wayland compositor
// (weston, headless, under with_weston.sh) the same checks of the title and the board at start-up,
// read back with weston-debug's scene graph and weston-screenshooter.
#include "game_on_screen.h"

namespace tessaloop {
namespace {

TEST_F(GameOnX, TitleStartUpPatternPlayAndFourQuadrants) {
    EXPECT_EQ(run("xdotool", {"getwindowname", id}).out, " Tessaloop\n");
    EXPECT_EQ(geometry.at("WIDTH"), int(std::round(641 * dpr)))
        << "the window opens at its restored placement, the design's width";

    QImage img = waitForBoard(startUp);  // after the start-up tick: level 1
    const double menuBar = clientTop - geometry.at("Y");
    EXPECT_GT(menuBar, 10) << "the menu bar above the client area";
    EXPECT_LT(menuBar, 40 * dpr);
    // The left border lies where the layout puts it, 1200 twips from the window's left edge.
    EXPECT_EQ(at(img, onScreen(1200, 720 + 240)), kBlack);
    checkBoard(img, startUp);

    key("alt+g");  // Game
    key("a");      // Pattern Play
    img = waitForBoard(pattern);
    checkBoard(img, pattern);

    key("alt+q");  // 4 Quadrants
    img = waitForBoard(quadrants);
    checkBoard(img, quadrants);

    key("alt+x");  // Exit
    EXPECT_TRUE(game.waitForFinished(kTimeoutMs));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
}

// The title as weston knows it from the xdg-toplevel, the window maximized on the output, and
// the board at start-up in device pixels, at the output's scale.
TEST_F(GameOnWayland, TitleAndStartUp) {
    EXPECT_EQ(onWayland.title, " Tessaloop");
    EXPECT_EQ(onWayland.appId, "io.github.tessaloop.Tessaloop");
    EXPECT_EQ(onWayland.rect, QRect(0, 0, 1280, 1024)) << "maximized on weston's output";

    const QImage img = waitForBoard(startUp);  // after the start-up tick: level 1
    EXPECT_EQ(img.size(), QSize(1280, 1024) * onWayland.outputScale);
    // Maximized, the layout is scaled up: the board's outer square is larger than 320 pixels.
    EXPECT_GT(design.pixelsPerTwip * 15, onWayland.outputScale * dpr);
    checkBoard(img, startUp);
}

}  // namespace
}  // namespace tessaloop
