// The window icon: nested square bands of blue, red, yellow and green round a grey centre.
#pragma once

#include <QIcon>
#include <QImage>

namespace tessaloop::shell {

// The design at 32 x 32 is bands of 4, 3, 3 and 3 pixels round a 6 x 6 centre; other sizes scale
// it.
QImage iconImage(int size = 32);
QIcon tessaloopIcon();

}  // namespace tessaloop::shell
