#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "firmware/graphics/framebuffer.h"

// Views of the FrameBuffer for comparing what was drawn with what should be.

using Point = std::pair<int, int>;
using Points = std::set<Point>;

// Every set pixel of the frame.
inline Points SetPixels()
{
    Points points;
    for (int y = 0; y < LcdHeight; ++y) {
        for (int x = 0; x < LcdWidth; ++x) {
            if (GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y))) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

inline int CountSet() { return static_cast<int>(SetPixels().size()); }

// A block of the frame as rows of '#' (set) and '.' (clear), so a failing
// comparison prints a picture.
using Picture = std::vector<std::string>;

inline Picture Block(int left, int top, int width, int height)
{
    Picture rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            row += GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The same block of a blank frame after `draw` alone: what a part of a screen
// should look like, drawn independently through the primitives.
template <typename Draw>
Picture BlockDrawnBy(Draw draw, int left, int top, int width, int height)
{
    ClearFrame();
    draw();
    return Block(left, top, width, height);
}

// True when any pixel of the block is set.
inline bool AnySetIn(int left, int top, int width, int height)
{
    for (const std::string &row : Block(left, top, width, height)) {
        if (row.find('#') != std::string::npos) {
            return true;
        }
    }
    return false;
}

// True when `draw` on a blank frame sets any pixel of the block.
template <typename Draw>
bool AnySetAfter(Draw draw, int left, int top, int width, int height)
{
    ClearFrame();
    draw();
    return AnySetIn(left, top, width, height);
}
