// The fonts of the captions and labels: the labels' own family, and fonts narrowed or shrunk just
// enough for each text to fit the room its control leaves it.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "shell/window/layout.h"

namespace tessaloop::shell {

// The labels' font: the first of the sans-serifs a Linux desktop ships with the same widths that is
// installed (Liberation Sans and Arimo, made to Arial's widths; Arial itself, from the core
// fonts; URW's Nimbus Sans, made to Helvetica's, which Arial shares), else the desktop's own.
QString labelFamily();
QFont labelFont(int pixels);

// Fonts for texts that share a base font, each with the room it has (inside a button's frame,
// or before the next control): the base font where a text fits, else one narrowed font for every
// text that needs it, so that they look alike; smaller as well only where narrowing alone cannot
// make them fit. The texts themselves never change; a room of 0 or less leaves its text in the
// base font.
std::vector<QFont> fittingFonts(const QFont& base, const std::vector<QString>& captions,
                                const std::vector<int>& rooms);

// Gives every placed control its font for this layout: the labels theirs at the layout's scale,
// the buttons the desktop's, grown or shrunk with the layout; both fitted to their rooms.
void fitFonts(const std::vector<PlacedControl>& placed, const Layout& layout);

}  // namespace tessaloop::shell
