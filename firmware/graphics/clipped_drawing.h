#pragma once

#include <cstdint>

#include "firmware/graphics/framebuffer.h"

// Drawing at positions computed in full width, such as a bar graph's scale
// marks for values far outside the graph. The primitives reduce coordinates
// to 8 bits, so a mark at column 300 would come back at column 44; these
// routines first cut the shape to the frame and hand the primitives only
// what lies inside it.

// FillRect over the columns left..right and the rows top..bottom (rows in
// either order, nothing when left > right), only the pixels in the frame.
// A line across or along the frame is a block one pixel wide.
void FillClipped(int32_t left, int32_t top, int32_t right, int32_t bottom, PixelMode mode);

// DrawTinyText, not inverse, of a label whose rows y - 1 to y + 3 may lie
// partly or wholly outside the frame: the rows inside are drawn as usual,
// the others are lost. Labels start at a column inside the frame.
void DrawTinyTextClipped(uint8_t x, int32_t y, const char *text);
