// The window at a device pixel ratio below one half (QT_SCALE_FACTOR=0.4 on a 256 x 200 screen,
// set by the test's run): every button is painted, and the one with the focus shows its frame.
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

TEST_F(WindowTest, AtARatioBelowAHalfTheFocusFrameStillShows) {
    ASSERT_LT(window->devicePixelRatioF(), 0.5) << "run with QT_SCALE_FACTOR=0.4";
    waitForStartUp();
    int shown = 0;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisible() || !b->isEnabled()) continue;
        const std::string name = b->objectName().toStdString();
        b->clearFocus();
        const QImage unfocused = b->grab().toImage();
        b->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(b->hasFocus()) << name;
        const QImage focused = b->grab().toImage();  // painted with the focus frame
        EXPECT_FALSE(focused == unfocused)
            << name << ": no focus frame at ratio " << window->devicePixelRatioF();
        ++shown;
    }
    EXPECT_GE(shown, 2);
    // The whole window, painted as the screen shows it.
    EXPECT_FALSE(window->grab().toImage().isNull());
}

}  // namespace
}  // namespace tessaloop
