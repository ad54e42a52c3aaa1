// Application-wide settings.
#include "shell/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <array>

namespace tessaloop::shell {
namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// The images Qt 6.4's common style makes the tool bar and menu bar extension buttons' icons of,
// from its own resources: one file a size, named by its width (horizontal) or height (vertical).
struct ExtensionImages {
    const char* stem;
    std::array<int, 3> sizes;
};

QIcon extensionIcon(const ExtensionImages& images) {
    QIcon icon;
    for (int size : images.sizes) {
        const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1%2.png")
                                 .arg(QLatin1String(images.stem))
                                 .arg(size);
        if (!QFile::exists(file)) return {};
        // Read as the PNG it is: Qt's own reader, not every image plugin asked first.
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull()) return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
#endif

// Fusion, as the game draws everything in it. Only the icons of the menu bar's extension button
// are made here: Qt reads them by probing every image-format plugin installed (GIF, ICO, JPEG and
// so on), which loads each of them and their libraries into the game, for PNG images it then
// reads with its own reader. They are read with that reader alone: the same images.
class GameStyle : public QProxyStyle {
  public:
    GameStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
        if (icon == SP_ToolBarHorizontalExtensionButton ||
            icon == SP_ToolBarVerticalExtensionButton) {
            const bool rtl =
                option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
            const ExtensionImages images = icon == SP_ToolBarVerticalExtensionButton
                                               ? ExtensionImages{"toolbar-ext-v-", {5, 10, 20}}
                                           : rtl
                                               ? ExtensionImages{"toolbar-ext-h-rtl-", {8, 16, 32}}
                                               : ExtensionImages{"toolbar-ext-h-", {8, 16, 32}};
            const QIcon made = extensionIcon(images);
            if (!made.isNull()) return made;
        }
#endif
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

}  // namespace

void configureApplication() {
    QApplication::setStyle(new GameStyle);
    QApplication::setApplicationName("Tessaloop");
    QApplication::setDesktopFileName(kApplicationId);
}

}  // namespace tessaloop::shell
