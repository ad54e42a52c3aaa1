// Application-wide settings.
#include "shell/application.h"

#include <QApplication>
#include <QStyleFactory>

namespace tessaloop::shell {

// Sets the application-wide style and names through QApplication's static setters; QApplication
// takes ownership of the style object created here.
void configureApplication() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName("Tessaloop");
    QApplication::setDesktopFileName(kApplicationId);
}

}  // namespace tessaloop::shell
