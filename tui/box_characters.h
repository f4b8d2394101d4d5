// Code page 437 box characters: a frame's lines, corners and tees by line style, and where
// single lines meet a double frame.
#pragma once

#include <array>

namespace tui {

struct BoxCharacters {
  char horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
  // Where a line inside the frame meets its edge: ├ ┤ ┬ ┴ (╠ ╣ ╦ ╩ in the double style).
  char left_tee, right_tee, top_tee, bottom_tee;
};

// By line style: blank, single, double (the values of FrameStyle).
inline constexpr std::array<BoxCharacters, 3> kBoxCharacters = {{
    {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {'\xC4', '\xB3', '\xDA', '\xBF', '\xC0', '\xD9', '\xC3', '\xB4', '\xC2', '\xC1'},
    {'\xCD', '\xBA', '\xC9', '\xBB', '\xC8', '\xBC', '\xCC', '\xB9', '\xCB', '\xCA'},
}};
inline constexpr const BoxCharacters& kSingleBox = kBoxCharacters[1];
inline constexpr const BoxCharacters& kDoubleBox = kBoxCharacters[2];

inline constexpr char kSingleCross = '\xC5';            // ┼
inline constexpr char kDoubleSingleLeftTee = '\xC7';    // ╟ a single line from a double edge
inline constexpr char kDoubleSingleRightTee = '\xB6';   // ╢
inline constexpr char kDoubleSingleBottomTee = '\xCF';  // ╧
inline constexpr char kDoubleSingleCross = '\xD7';      // ╫ a double line across a single one

}  // namespace tui
