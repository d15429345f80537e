#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/lcd_colours.h"
#include "host/lcd_picture.h"

// Where the LCD differs from a golden picture, for the eye: the golden at four
// times its size in the LCD colours, with each pixel that is dark only in the
// actual frame in one colour and each pixel dark only in the golden in another.

constexpr int LcdDiffScale = 4;
constexpr RgbColour OnlyInActualColour{230, 0, 0};     // red: drawn, and should not be
constexpr RgbColour OnlyInGoldenColour{0, 110, 255};   // blue: missing

// 8-bit RGB, 512 x 256 pixels, rows top first.
std::vector<uint8_t> LcdDiffRgb(LcdFrameView golden, LcdFrameView actual);

// The picture as a PNG file, written whole or not at all; on failure `error`
// says why.
bool WriteLcdDiffPng(const std::string &path, LcdFrameView golden, LcdFrameView actual, std::string &error);
