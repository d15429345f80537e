/*
 * Tests the drawing primitives of the 128 by 64 one-bit frame buffer. Pixels are stored in pages
 * of eight rows: pixel (x, y) is bit y % 8 of byte (y / 8) * 128 + x. The fixed-case tests pin
 * down the exact pixels of lines, rectangles and fills, including the cases where corner order,
 * direction or 8-bit wrap changes the result. The randomised tests give SameAsReference the
 * generator and two callbacks, a slow pixel-by-pixel or reference walk and the fast primitive, and
 * require both to leave the same frame. FrameBuffer is global, so the fixture clears it before
 * every test.
 */
#include "firmware/graphics/framebuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "tests/support/drawing_reference.h"
#include "tests/support/frame_pictures.h"

namespace {

class FrameBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ClearFrame(); }
};

TEST_F(FrameBufferTest, PixelAddressIsPageColumnAndBit)
{
    // (127, 63) is page 7, byte 7 * 128 + 127 = 1023, bit 7 = 0x80. (5, 10) is page 1, byte 128 +
    // 5 = 133, bit 10 % 8 = 2, so 0x04.
    PutPixel(127, 63, PixelSet);
    EXPECT_EQ(FrameBuffer[1023], 0x80);
    PutPixel(5, 10, PixelSet);  // page 1, bit 2
    EXPECT_EQ(FrameBuffer[128 + 5], 0x04);
    EXPECT_EQ(CountSet(), 2);
}

TEST_F(FrameBufferTest, OutsideTheFrameNothingIsWrittenOrRead)
{
    // With every pixel set, any write through an off-frame point would show up as a cleared pixel
    // in the count.
    std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer);
    for (auto [x, y] : {Point{128, 0}, Point{0, 64}, Point{255, 255}, Point{200, 10}}) {
        EXPECT_FALSE(GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y))) << x << "," << y;
        PutPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y), PixelClear);
    }
    EXPECT_EQ(CountSet(), LcdWidth * LcdHeight);
}

TEST_F(FrameBufferTest, ModesClearSetInvertAndIgnoreHigherCodes)
{
    PutPixel(3, 3, PixelSet);
    EXPECT_TRUE(GetPixel(3, 3));
    PutPixel(3, 3, PixelInvert);
    EXPECT_FALSE(GetPixel(3, 3));
    PutPixel(3, 3, PixelInvert);
    EXPECT_TRUE(GetPixel(3, 3)) << "invert twice restores the pixel";
    // Mode codes above PixelInvert do nothing: (3, 3) stays set and (4, 3) stays clear.
    for (PixelMode mode : {3, 4, 255}) {
        PutPixel(3, 3, mode);
        PutPixel(4, 3, mode);
    }
    EXPECT_EQ(SetPixels(), (Points{{3, 3}}));
    PutPixel(3, 3, PixelClear);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FrameBufferTest, ClearFrameEmptiesEveryByte)
{
    std::memset(FrameBuffer, 0xA5, sizeof FrameBuffer);
    ClearFrame();
    for (uint8_t byte : FrameBuffer) {
        ASSERT_EQ(byte, 0);
    }
}

// Points is compared as a set, so the order inside each expected list does not matter. When the
// midpoint is a tie, the pixel takes the start's row or column. For example, from (0, 0) to (2, 1)
// the middle pixel is (1, 0), but reversed it is (1, 1).
TEST_F(FrameBufferTest, LinePixelsDependOnDirection)
{
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    };
    const Case cases[] = {
        {0, 0, 2, 1, {{0, 0}, {1, 0}, {2, 1}}},
        {2, 1, 0, 0, {{2, 1}, {1, 1}, {0, 0}}},
        {0, 0, 1, 2, {{0, 0}, {0, 1}, {1, 2}}},   // y leads
        {1, 2, 0, 0, {{1, 2}, {1, 1}, {0, 0}}},
        {4, 4, 4, 4, {{4, 4}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {10, 7, 6, 7, {{6, 7}, {7, 7}, {8, 7}, {9, 7}, {10, 7}}},
    };
    for (const Case &c : cases) {
        ClearFrame();
        DrawLine(c.x0, c.y0, c.x1, c.y1, PixelSet);
        EXPECT_EQ(SetPixels(), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST_F(FrameBufferTest, LineInvertTouchesEachPointOnce)
{
    // The line is x-led over x = 0..40, so it has 41 points. If any point were visited twice its
    // two inversions would cancel, and the count would come out lower.
    DrawLine(0, 0, 40, 17, PixelInvert);
    EXPECT_EQ(CountSet(), 41);
    DrawLine(0, 0, 40, 17, PixelInvert);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FrameBufferTest, NegativeCoordinatesWrapOutOfTheFrame)
{
    // Negative x values -3..-1 become 253..255 once cast to 8 bits and fall off the frame, which
    // leaves only x 0..3.
    DrawLine(-3, 5, 3, 5, PixelSet);
    EXPECT_EQ(SetPixels(), (Points{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));

    // A coordinate of 256 + k lands back on k.
    ClearFrame();
    DrawLine(258, 1, 258, 1, PixelSet);
    EXPECT_EQ(SetPixels(), (Points{{2, 1}}));
}

TEST_F(FrameBufferTest, RectangleOutlineFromAnyCornerOrder)
{
    // Corners (2,3) and (6,5) give top and bottom rows of 5 pixels each. The sides add only the
    // middle row y = 4, one pixel each, for 12 pixels in all.
    DrawRect(2, 3, 6, 5, PixelSet);
    const Points outline = SetPixels();
    EXPECT_EQ(outline.size(), 5u + 5u + 1u + 1u);
    for (int y = 3; y <= 5; ++y) {
        EXPECT_TRUE(outline.count({2, y}) && outline.count({6, y}));
    }
    EXPECT_FALSE(GetPixel(4, 4)) << "the inside stays clear";

    ClearFrame();
    DrawRect(6, 5, 2, 3, PixelSet);
    EXPECT_EQ(SetPixels(), outline);
}

TEST_F(FrameBufferTest, RectangleInvertLeavesCornersAsTheyWere)
{
    // Each edge is drawn on its own, so every corner is inverted twice and ends clear. Of the 12
    // outline pixels, the 8 that are not corners remain set.
    DrawRect(2, 3, 6, 5, PixelInvert);
    for (auto corner : {Point{2, 3}, Point{6, 3}, Point{2, 5}, Point{6, 5}}) {
        EXPECT_FALSE(GetPixel(static_cast<uint8_t>(corner.first), static_cast<uint8_t>(corner.second)));
    }
    EXPECT_TRUE(GetPixel(4, 3));
    EXPECT_TRUE(GetPixel(2, 4));
    EXPECT_EQ(CountSet(), 12 - 4);
}

TEST_F(FrameBufferTest, FillWalksColumnsLeftToRightOnly)
{
    // FillRect walks columns only from x0 upward, so x0 > x1 draws nothing. Rows may come in
    // either order: 3..5 by 7..9 is 3 * 3 = 9 pixels.
    FillRect(10, 0, 5, 63, PixelSet);
    EXPECT_EQ(CountSet(), 0) << "a left column right of the right one draws nothing";
    DrawRect(10, 0, 5, 63, PixelSet);
    EXPECT_GT(CountSet(), 0) << "the outline draws whatever the corner order";

    ClearFrame();
    FillRect(3, 9, 5, 7, PixelSet);  // rows in either order
    EXPECT_EQ(CountSet(), 9);
}

TEST_F(FrameBufferTest, FillUpToColumn255StopsAndClipsAtTheEdges)
{
    // Columns 123..255 are clipped to 123..127 and rows 60..66 to 60..63, giving 5 * 4 = 20
    // pixels. The walk must end at column 255 rather than wrap round to 0. The second fill covers
    // only off-frame column 255 and so draws nothing.
    FillRect(123, 60, 255, 66, PixelSet);
    EXPECT_EQ(CountSet(), 5 * 4) << "columns 123..127, rows 60..63";
    ClearFrame();
    FillRect(255, 0, 255, 3, PixelSet);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FrameBufferTest, FillInvertInvertsTheWholeBlock)
{
    PutPixel(5, 5, PixelSet);
    // The block is 4 columns by 3 rows, 12 pixels. The one pixel already set is inverted to clear,
    // which leaves 11.
    FillRect(4, 4, 7, 6, PixelInvert);
    EXPECT_EQ(CountSet(), 4 * 3 - 1);
    EXPECT_FALSE(GetPixel(5, 5));
}

// A column drawn in one go gives exactly the pixels of the same column drawn
// point by point, wherever it lies: inside the frame, partly below it, off
// its right edge, or counted from a row past 63 so that it wraps back in at
// the top.
TEST_F(FrameBufferTest, ColumnMatchesItsPixelsOneByOne)
{
    // A fixed seed makes every run draw the same trials, so a failure can be reproduced.
    std::mt19937 random(7);
    const uint8_t ys[] = {0, 5, 8, 40, 56, 60, 63, 64, 200, 250, 255};
    for (int trial = 0; trial < 2000; ++trial) {
        // On one trial in three, x ranges over the whole byte, so columns off the right edge are
        // tested too.
        const uint8_t x = static_cast<uint8_t>(trial % 3 == 0 ? random() : random() % 128);
        // On even trials, y is taken from page edges (7/8, 63/64) and from high values that wrap
        // back past 255.
        const uint8_t y = trial % 2 == 0 ? ys[random() % std::size(ys)] : static_cast<uint8_t>(random());
        // A random right shift of 0..63 yields both short and long runs of rows.
        const uint64_t rows = (uint64_t{random()} << 32 | random()) >> (random() % 64);
        const uint64_t lit = uint64_t{random()} << 32 | random();
        const PixelMode litMode = static_cast<PixelMode>(random() % 4);
        const PixelMode unlitMode = static_cast<PixelMode>(random() % 4);
        const auto pixelByPixel = [&] {
            for (int k = 0; k < 64; ++k) {
                if ((rows >> k & 1) != 0) {
                    // The row y + k is cast to 8 bits, so a column that runs past row 255 comes
                    // back in at the top.
                    PutPixel(x, static_cast<uint8_t>(y + k), (lit >> k & 1) != 0 ? litMode : unlitMode);
                }
            }
        };
        ASSERT_TRUE(SameAsReference(random, pixelByPixel, [&] { PutColumn(x, y, rows, lit, litMode, unlitMode); }))
            << "x " << int{x} << " y " << int{y} << " rows " << rows;
    }
}

// Eight columns drawn as one band give exactly the pixels of the same eight
// columns drawn point by point: wholly inside the frame, running off its
// right edge or its bottom, or wrapping past column or row 255 back into it.
TEST_F(FrameBufferTest, BandMatchesItsPixelsOneByOne)
{
    std::mt19937 random(5);
    const uint8_t edges[] = {0, 1, 57, 63, 64, 119, 120, 121, 127, 128, 200, 248, 249, 252, 255};
    for (int trial = 0; trial < 6000; ++trial) {
        const auto coordinate = [&](int inside) {
            return static_cast<uint8_t>(trial % 3 == 0 ? edges[random() % std::size(edges)] : random() % inside);
        };
        // A range of LcdWidth - 7 keeps all eight columns on the frame, except when the edge
        // values push the band over the right edge.
        const uint8_t x = coordinate(LcdWidth - 7);
        const uint8_t y = coordinate(LcdHeight);
        // Now and then whole columns, as text draws them.
        const uint64_t rows = random() % 4 == 0 ? ~uint64_t{0} : uint64_t{random()} << 32 | random();
        const uint64_t lit = uint64_t{random()} << 32 | random();
        const PixelMode litMode = static_cast<PixelMode>(random() % 4);
        const PixelMode unlitMode = static_cast<PixelMode>(random() % 4);
        const auto pixelByPixel = [&] {
            for (int k = 0; k < 64; ++k) {
                if ((rows >> k & 1) != 0) {
                    // Each byte of the 64-bit words is one column: bit k goes to column k / 8 and
                    // row k % 8.
                    PutPixel(static_cast<uint8_t>(x + k / 8), static_cast<uint8_t>(y + k % 8),
                             (lit >> k & 1) != 0 ? litMode : unlitMode);
                }
            }
        };
        ASSERT_TRUE(
            SameAsReference(random, pixelByPixel, [&] { PutBand(x, y, rows, lit, litMode, unlitMode); }))
            << "x " << int{x} << " y " << int{y} << " rows " << rows << " lit " << lit << " modes " << int{litMode}
            << "," << int{unlitMode};
    }
}

// Lines of every slope and length, ends anywhere in 32 bits, mostly near the
// frame: a line along a row or a column is drawn as a block, every other
// point by point, and both must give the walk's pixels, in every mode. Long
// level lines come round to their own pixels again past 256 points, which an
// inverting line shows.
TEST_F(FrameBufferTest, LineMatchesItsWalk)
{
    std::mt19937 random(13);
    for (int trial = 0; trial < 6000; ++trial) {
        // Four kinds of end are mixed: near the frame (0..139), within ±600, anywhere in 32 bits,
        // and -1..1 or 254..256 around the 8-bit wrap.
        const auto coordinate = [&random] {
            switch (random() % 4) {
            case 0:
                return static_cast<int32_t>(random() % 140);
            case 1:
                return static_cast<int32_t>(random() % 1200) - 600;
            case 2:
                return static_cast<int32_t>(random());
            default:
                return static_cast<int32_t>(random() % 2 == 0 ? 255 + random() % 3 : random() % 3) - 1;
            }
        };
        int32_t x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        // Trials cycle through four kinds of line: level, upright, a short random slope, and two
        // unrelated ends.
        switch (trial % 4) {
        case 0:
            y1 = y0;  // along a row
            break;
        case 1:
            x1 = x0;  // along a column
            break;
        case 2:
            x1 = x0 + static_cast<int32_t>(random() % 600) - 300;  // short and steep or shallow
            y1 = y0 + static_cast<int32_t>(random() % 600) - 300;
            break;
        default:
            break;
        }
        // Ends at most 5000 apart keep the reference's walk short.
        const auto near = [](int32_t from, int32_t to) {
            // The % operator keeps the sign of the difference, so the second end moves toward the
            // first and stays within 4999 of it. For example, from 0 to 12000 becomes 2000. The
            // clamp keeps the sum inside int32.
            return static_cast<int32_t>(std::clamp<int64_t>(from + (int64_t{to} - from) % 5000, INT32_MIN, INT32_MAX));
        };
        x1 = near(x0, x1);
        y1 = near(y0, y1);
        const PixelMode mode = static_cast<PixelMode>(random() % 4);
        ASSERT_TRUE(SameAsReference(random, [&] { ReferenceLine(x0, y0, x1, y1, mode); },
                                    [&] { DrawLine(x0, y0, x1, y1, mode); }))
            << x0 << "," << y0 << " to " << x1 << "," << y1 << " mode " << int{mode};
    }
}

TEST_F(FrameBufferTest, RectangleMatchesItsFourWalks)
{
    std::mt19937 random(17);
    for (int trial = 0; trial < 2000; ++trial) {
        const auto coordinate = [&random] {
            return static_cast<uint8_t>(random() % 2 == 0 ? random() % 140 : random());
        };
        const uint8_t x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        const PixelMode mode = static_cast<PixelMode>(random() % 4);
        const auto fourWalks = [&] {
            // Four separate walks apply the mode twice at each corner. DrawRect must match this,
            // which is the corner behaviour the invert test above relies on.
            ReferenceLine(x0, y0, x0, y1, mode);
            ReferenceLine(x0, y0, x1, y0, mode);
            ReferenceLine(x1, y0, x1, y1, mode);
            ReferenceLine(x0, y1, x1, y1, mode);
        };
        ASSERT_TRUE(SameAsReference(random, fourWalks, [&] { DrawRect(x0, y0, x1, y1, mode); }))
            << int{x0} << "," << int{y0} << " to " << int{x1} << "," << int{y1} << " mode " << int{mode};
    }
}

TEST_F(FrameBufferTest, FillMatchesItsColumnWalks)
{
    std::mt19937 random(11);
    for (int trial = 0; trial < 4000; ++trial) {
        const auto coordinate = [&random] {
            return static_cast<uint8_t>(random() % 2 == 0 ? random() % 140 : random());
        };
        const uint8_t x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        const PixelMode mode = static_cast<PixelMode>(random() % 4);
        // Ends are 8-bit values, half of them near the frame and half anywhere in the byte.
        // Reversed columns and wrapped rows are compared with ReferenceFill.
        ASSERT_TRUE(SameAsReference(random, [&] { ReferenceFill(x0, y0, x1, y1, mode); },
                                    [&] { FillRect(x0, y0, x1, y1, mode); }))
            << int{x0} << "," << int{y0} << " to " << int{x1} << "," << int{y1} << " mode " << int{mode};
    }
}

}  // namespace
