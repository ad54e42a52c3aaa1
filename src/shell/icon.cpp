// Draws the window icon.
#include "shell/icon.h"

#include <QPainter>
#include <array>

#include "board/colour.h"
#include "shell/qt_values.h"

namespace tessaloop::shell {

QImage iconImage(int size) {
    struct Band {
        int width;  // in pixels of the 32 x 32 design
        Colour colour;
    };
    constexpr std::array<Band, 5> bands = {{
        {4, paletteColour(9)},
        {3, paletteColour(12)},
        {3, paletteColour(14)},
        {3, paletteColour(10)},
        {3, paletteColour(8)},  // the centre: 16 - 13 = 3 more on each side, 6 x 6
    }};
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    int inset = 0;
    for (const Band& b : bands) {
        const int from = inset * size / 32;
        p.fillRect(from, from, size - 2 * from, size - 2 * from, qColour(b.colour));
        inset += b.width;
    }
    return image;
}

QIcon tessaloopIcon() {
    QIcon icon;
    for (int size : {32, 64, 128})
        icon.addPixmap(QPixmap::fromImage(iconImage(size)));
    return icon;
}

}  // namespace tessaloop::shell
