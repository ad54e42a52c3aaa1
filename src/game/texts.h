// The fixed texts of the message boxes, in English; the shell shows them translated in context
// "MessageBoxes".
#pragma once

#include <string_view>

#include "board/translatable.h"

namespace tessaloop::texts {

//: The box after level 8 is solved. The 32 spaces push the second sentence onto a line of its
//: own in most boxes; keep them before your second sentence.
inline constexpr std::string_view kCongratulationPrompt =
    TESSALOOP_TEXT("MessageBoxes",
                   "Congratulations. You Have Done The Impossible.........Solved Tessaloop."
                   "                                "
                   "I Didn't Think Anyone Could Do That!!!!!!!!!!");
//: The congratulation box's title; "Beat" stands for "beaten". Every box title ends in a space.
inline constexpr std::string_view kCongratulationTitle =
    TESSALOOP_TEXT("MessageBoxes", "Tessaloop is Beat!!! ");

//: The How to Play box: one paragraph, wrapped by the box. Name the buttons and the menu as your
//: translation captions them (Shuffle, Upper Left ... Entire Puzzle, Reset, Exit, Change >
//: Colors), without their access keys. The English pieces join without a space after "color."
//: and "grid."; write your sentences with their usual spaces. The last sentence is the game's
//: own, although no such file comes with it: translate it as it stands.
inline constexpr std::string_view kHowToPlayPrompt = TESSALOOP_TEXT(
    "MessageBoxes",
    "The object of this game is to get all the squares back to their original color."
    "To begin the game, click the Shuffle button. This will randomly mix the colors of the entire "
    "10 x 10 square grid."
    "To find the original pattern use the Upper Left, Upper Right, Lower Left, Lower Right and "
    "Entire Puzzle buttons."
    " Please note that the game is divided into four quadrants, outlined in bold. You may change "
    "the colors of the puzzle under the "
    "Menu item, Change Colors. To start the game over,  click the Reset button, which will bring "
    "the squares back to their original colors. If you have changed colors"
    " during the game, they will remain the same. To end the game, click the Exit button. The "
    "ReadMe.txt file, which goes into further detail is located on the setup disk.");
//: The How to Play box's title. Every box title ends in a space.
inline constexpr std::string_view kHowToPlayTitle =
    TESSALOOP_TEXT("MessageBoxes", "How To Play Tessaloop ");

// The About box names the game, and the game's name is the same in every language.
inline constexpr std::string_view kAboutPrompt = "                                   Tessaloop";
inline constexpr std::string_view kAboutTitle = "Tessaloop ";

//: Label1's message in Pattern Play, the free mode after level 8 (menu Game > Pattern Play).
inline constexpr std::string_view kPatternMessage =
    TESSALOOP_TEXT("Levels", "This is the Pattern Game.");

}  // namespace tessaloop::texts
