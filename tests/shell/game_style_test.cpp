// The game's style draws as Fusion does: the menu bar's extension button shows the very images of
// Fusion's own icons, at every size, state and device pixel ratio it may be asked for.
#include <gtest/gtest.h>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace tessaloop {
namespace {

// Renders an icon at a given size, ratio and mode, then converts the result to one pixel format.
// The test below sends the application style's icon and Fusion's own through this same path, so a
// difference in how the two store their pixels cannot pass for a difference in the picture.
QImage shown(const QIcon& icon, int size, qreal ratio, QIcon::Mode mode) {
    return icon.pixmap(QSize(size, size), ratio, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(GameStyle, ExtensionButtonIconsAreFusionsOwn) {
    // The factory hands ownership to the caller, hence the smart pointer; the application's style
    // below stays owned by the application.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_NE(fusion, nullptr);
    QStyle* game = QApplication::style();
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            // The direction travels in the option, so a style that mirrors its arrow for
            // right-to-left layouts is compared in both forms.
            option.direction = direction;
            const QIcon ours = game->standardIcon(which, &option);
            const QIcon theirs = fusion->standardIcon(which, &option);
            SCOPED_TRACE(testing::Message() << "icon " << which << ", direction " << direction);
            ASSERT_FALSE(ours.isNull());
            EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
            // Fifteen sizes, three ratios and four modes make 180 renderings for each icon and
            // direction.
            for (int size : {4, 5, 8, 10, 12, 16, 20, 22, 24, 32, 48, 64, 80, 128, 200})
                for (qreal ratio : {1.0, 1.25, 2.0})
                    for (QIcon::Mode mode :
                         {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                        const QImage a = shown(ours, size, ratio, mode);
                        const QImage b = shown(theirs, size, ratio, mode);
                        EXPECT_EQ(a.size(), b.size()) << size << " @" << ratio << " mode " << mode;
                        // Checked separately because image equality compares the pixels, not the
                        // ratio.
                        EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio()) << size;
                        EXPECT_TRUE(a == b) << size << " @" << ratio << " mode " << mode;
                    }
        }
}

}  // namespace
}  // namespace tessaloop
