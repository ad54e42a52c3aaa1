// Marks a text the player reads, for translation, in the game library that knows no Qt.
#pragma once

// TESSALOOP_TEXT("Context", "text") is the English text itself. Qt's lupdate finds it as it finds
// QT_TRANSLATE_NOOP (the build tells it so with -tr-function-alias), and the shell translates the
// text in that context where it shows it. A "//:" comment above it reaches the translator.
#define TESSALOOP_TEXT(context, text) text
