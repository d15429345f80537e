#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

#include "firmware/graphics/framebuffer.h"

// The shapes drawn the slow way, point by point through PutPixel, exactly as
// the instrument's description walks them. The firmware draws the same
// shapes a column, a page or a band at a time; the randomized comparisons
// hold its pictures against these.

using Frame = std::array<uint8_t, FrameBufferSize>;

inline Frame Snapshot()
{
    Frame frame;
    std::memcpy(frame.data(), FrameBuffer, FrameBufferSize);
    return frame;
}

// A frame of random pixels, the same for the same seed.
inline void RandomFrame(std::mt19937 &random)
{
    for (uint8_t &byte : FrameBuffer) {
        byte = static_cast<uint8_t>(random());
    }
}

// Draws `reference` and then `drawing` over the same random frame; true when
// both leave the same frame. Whatever lies under a shape must come through
// as it was, so the frame starts random rather than blank.
template <typename Reference, typename Drawing>
bool SameAsReference(std::mt19937 &random, Reference reference, Drawing drawing)
{
    RandomFrame(random);
    const Frame before = Snapshot();
    reference();
    const Frame expected = Snapshot();
    std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
    drawing();
    return Snapshot() == expected;
}

// The integer line walk: the longer axis leads, the minor axis steps on a
// strictly positive error, every point goes to PutPixel in 8 bits.
inline void ReferenceLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, PixelMode mode)
{
    const int64_t dx = std::llabs(int64_t{x1} - x0);
    const int64_t dy = std::llabs(int64_t{y1} - y0);
    const int64_t stepX = x0 > x1 ? -1 : 1;
    const int64_t stepY = y0 > y1 ? -1 : 1;
    int64_t x = x0;
    int64_t y = y0;
    if (dx >= dy) {
        int64_t error = 2 * dy - dx;
        for (int64_t i = 0; i <= dx; ++i, x += stepX) {
            PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), mode);
            if (error > 0) {
                y += stepY;
                error += 2 * dy - 2 * dx;
            } else {
                error += 2 * dy;
            }
        }
    } else {
        int64_t error = 2 * dx - dy;
        for (int64_t i = 0; i <= dy; ++i, y += stepY) {
            PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), mode);
            if (error > 0) {
                x += stepX;
                error += 2 * dx - 2 * dy;
            } else {
                error += 2 * dx;
            }
        }
    }
}

// The columns x0 to x1, counted without wrapping, each a vertical line.
inline void ReferenceFill(uint8_t x0, uint8_t y0, uint8_t x1, uint8_t y1, PixelMode mode)
{
    for (unsigned x = x0; x <= x1; ++x) {
        ReferenceLine(static_cast<int32_t>(x), y0, static_cast<int32_t>(x), y1, mode);
    }
}
