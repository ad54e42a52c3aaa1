// The game's colours and texts as Qt takes them.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "board/colour.h"

namespace tessaloop::shell {

inline QColor qColour(Colour c) {
    return QColor::fromRgb(c);
}

inline QString qText(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace tessaloop::shell
