// The built game on a real X server (Xvfb, no window manager), driven with xdotool and read back
// with ImageMagick's import: its title, and the pixels of its board at start-up and after
// Game > Pattern Play and 4 Quadrants, chosen with the access keys.
#include "game_on_x.h"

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

}  // namespace
}  // namespace tessaloop
