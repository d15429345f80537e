#include "firmware/graphics/clipped_drawing.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "tests/support/frame_pictures.h"

namespace {

struct FillCase {
    int32_t left, top, right, bottom;
    bool drawn;
    int expectedLeft, expectedTop, expectedRight, expectedBottom;  // the pixels inside the frame
};

// Blocks and lines reaching past every edge, by a little or by whole turns of
// 256 where the primitives alone would wrap them back into view.
const FillCase FillCases[] = {
    {10, 20, 12, 22, true, 10, 20, 12, 22},
    {-2, 45, 2, 45, true, 0, 45, 2, 45},                 // a marker at column 0
    {125, 45, 129, 45, true, 125, 45, 127, 45},          // a marker at column 127
    {4, -2, 13, 60, true, 4, 0, 13, 60},                 // a bar above the top
    {4, 61, 13, 60, true, 4, 60, 13, 61},                // rows in either order
    {1, 50, 137, 53, true, 1, 50, 127, 53},
    {0, -4, 0, 0, true, 0, 0, 0, 0},
    {INT32_MIN, 0, INT32_MAX, 0, true, 0, 0, 127, 0},
    {1, 50, 0, 53, false, 0, 0, 0, 0},                   // no columns: nothing
    {300, 47, 300, 55, false, 0, 0, 0, 0},               // would wrap to column 44
    {1, -200, 16, -200, false, 0, 0, 0, 0},              // would wrap to row 56
    {-256, 10, -250, 10, false, 0, 0, 0, 0},             // would wrap to columns 0..6
    {128, 0, 200, 63, false, 0, 0, 0, 0},
    {0, 64, 127, 100, false, 0, 0, 0, 0},
};

TEST(ClippedDrawing, FillKeepsOnlyThePixelsInsideTheFrame)
{
    for (const FillCase &c : FillCases) {
        ClearFrame();
        FillClipped(c.left, c.top, c.right, c.bottom, PixelSet);
        Points expected;
        if (c.drawn) {
            for (int y = c.expectedTop; y <= c.expectedBottom; ++y) {
                for (int x = c.expectedLeft; x <= c.expectedRight; ++x) {
                    expected.insert({x, y});
                }
            }
        }
        EXPECT_EQ(SetPixels(), expected) << "(" << c.left << ", " << c.top << ") to (" << c.right << ", " << c.bottom << ")";
    }
}

TEST(ClippedDrawing, FillInvertsEachPixelOnce)
{
    std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer);
    FillClipped(-5, -5, 2, 1, PixelInvert);
    EXPECT_EQ(LcdWidth * LcdHeight - CountSet(), 3 * 2);
    EXPECT_FALSE(GetPixel(0, 0));
    EXPECT_FALSE(GetPixel(2, 1));
    EXPECT_TRUE(GetPixel(3, 0));
}

// A label is five rows, y - 1 to y + 3. Drawn where it would reach outside,
// it keeps exactly the rows that are inside: the same rows as the label
// drawn wholly inside, shifted.
TEST(ClippedDrawing, TinyLabelKeepsItsVisibleRows)
{
    const char *label = "2691";
    const Picture whole = BlockDrawnBy([&] { DrawTinyText(18, 10, label, 0); }, 0, 9, LcdWidth, 5);
    for (int32_t y : {-3, -2, -1, 0, 1, 61, 62, 63, 64}) {
        ClearFrame();
        DrawTinyTextClipped(18, y, label);
        Picture expected(LcdHeight, std::string(LcdWidth, '.'));
        for (int k = 0; k < 5; ++k) {
            const int row = y - 1 + k;
            if (row >= 0 && row < LcdHeight) {
                expected[static_cast<size_t>(row)] = whole[static_cast<size_t>(k)];
            }
        }
        EXPECT_EQ(Block(0, 0, LcdWidth, LcdHeight), expected) << "label at row " << y;
    }
}

TEST(ClippedDrawing, TinyLabelWhollyOutsideDrawsNothing)
{
    // The cells are opaque, so a stray one would clear pixels of a full frame.
    // -254 and 258 are row 2 as a byte, -200 is row 56.
    for (int32_t y : {-4, 65, -200, -254, 258, INT32_MIN, INT32_MAX}) {
        std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer);
        DrawTinyTextClipped(18, y, "2691");
        EXPECT_EQ(CountSet(), LcdWidth * LcdHeight) << "label at row " << y;
    }
}

}  // namespace
