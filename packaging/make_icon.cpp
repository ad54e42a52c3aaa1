// Build-time tool: writes the window icon at one size as a PNG for the hicolor icon theme.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "shell/icon.h"

// No QGuiApplication: painting into a QImage and writing a PNG need no display, so the build runs
// on machines without one.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: size must be a number of pixels from 16 to 1024\n", argv[0]);
        return 2;
    }
    const QImage image = tessaloop::shell::iconImage(static_cast<int>(size));
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
