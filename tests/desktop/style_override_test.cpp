// The game draws with Fusion whatever style the desktop asks for (QT_STYLE_OVERRIDE, set by the
// test's run): the window, as shown, is the one Fusion draws.
#include <QStyle>
#include <QStyleFactory>

#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

TEST_F(WindowTest, TheWindowLooksAsFusionDrawsItWhateverStyleIsAsked) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) << "run with a style asked for";
    ASSERT_TRUE(QStyleFactory::keys().contains(qEnvironmentVariable("QT_STYLE_OVERRIDE"),
                                               Qt::CaseInsensitive))
        << "no style " << qPrintable(qEnvironmentVariable("QT_STYLE_OVERRIDE")) << " here";
    waitForStartUp();
    const QImage shown = window->grab().toImage();
    const QSize exitSize = button("cmdExit")->size();
    // The same window once more, Fusion set on it by this test.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::processEvents();
    const QImage fusion = window->grab().toImage();
    ASSERT_EQ(shown.size(), fusion.size());
    int differ = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differ += shown.pixel(x, y) != fusion.pixel(x, y);
    EXPECT_EQ(differ, 0) << differ << " pixels of the window differ from Fusion's under "
                         << qPrintable(qEnvironmentVariable("QT_STYLE_OVERRIDE"));
    EXPECT_EQ(button("cmdExit")->size(), exitSize);
}

}  // namespace
}  // namespace tessaloop
