// The fixed texts of the message boxes.
#pragma once

#include <string_view>

namespace tessaloop::texts {

inline constexpr std::string_view kCongratulationPrompt =
    "Congratulations. You Have Done The Impossible.........Solved Tessaloop."
    "                                "
    "I Didn't Think Anyone Could Do That!!!!!!!!!!";
inline constexpr std::string_view kCongratulationTitle = "Tessaloop is Beat!!! ";

inline constexpr std::string_view kHowToPlayPrompt =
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
    "ReadMe.txt file, which goes into further detail is located on the setup disk.";
inline constexpr std::string_view kHowToPlayTitle = "How To Play Tessaloop ";

inline constexpr std::string_view kAboutPrompt = "                                   Tessaloop";
inline constexpr std::string_view kAboutTitle = "Tessaloop ";

inline constexpr std::string_view kPatternMessage = "This is the Pattern Game.";

}  // namespace tessaloop::texts
