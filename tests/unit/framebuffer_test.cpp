#include "firmware/graphics/framebuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "tests/support/frame_pictures.h"

namespace {

class FrameBufferTest : public ::testing::Test {
protected:
    void SetUp() override { ClearFrame(); }
};

TEST_F(FrameBufferTest, PixelAddressIsPageColumnAndBit)
{
    PutPixel(127, 63, PixelSet);
    EXPECT_EQ(FrameBuffer[1023], 0x80);
    PutPixel(5, 10, PixelSet);  // page 1, bit 2
    EXPECT_EQ(FrameBuffer[128 + 5], 0x04);
    EXPECT_EQ(CountSet(), 2);
}

TEST_F(FrameBufferTest, OutsideTheFrameNothingIsWrittenOrRead)
{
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
    DrawLine(0, 0, 40, 17, PixelInvert);
    EXPECT_EQ(CountSet(), 41);
    DrawLine(0, 0, 40, 17, PixelInvert);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FrameBufferTest, NegativeCoordinatesWrapOutOfTheFrame)
{
    DrawLine(-3, 5, 3, 5, PixelSet);
    EXPECT_EQ(SetPixels(), (Points{{0, 5}, {1, 5}, {2, 5}, {3, 5}}));

    // A coordinate of 256 + k lands back on k.
    ClearFrame();
    DrawLine(258, 1, 258, 1, PixelSet);
    EXPECT_EQ(SetPixels(), (Points{{2, 1}}));
}

TEST_F(FrameBufferTest, RectangleOutlineFromAnyCornerOrder)
{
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
    FillRect(123, 60, 255, 66, PixelSet);
    EXPECT_EQ(CountSet(), 5 * 4) << "columns 123..127, rows 60..63";
    ClearFrame();
    FillRect(255, 0, 255, 3, PixelSet);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FrameBufferTest, FillInvertInvertsTheWholeBlock)
{
    PutPixel(5, 5, PixelSet);
    FillRect(4, 4, 7, 6, PixelInvert);
    EXPECT_EQ(CountSet(), 4 * 3 - 1);
    EXPECT_FALSE(GetPixel(5, 5));
}

// A frame of random pixels, the same for the same seed.
void RandomFrame(std::mt19937 &random)
{
    for (uint8_t &byte : FrameBuffer) {
        byte = static_cast<uint8_t>(random());
    }
}

using Frame = std::array<uint8_t, FrameBufferSize>;

Frame Snapshot()
{
    Frame frame;
    std::memcpy(frame.data(), FrameBuffer, FrameBufferSize);
    return frame;
}

// A column and a block drawn in one go give exactly the pixels of the same
// shapes drawn point by point, wherever they lie: inside the frame, partly
// below it, off its right edge, or counted from a row past 63 so that they
// wrap back in at the top.
TEST_F(FrameBufferTest, ColumnMatchesItsPixelsOneByOne)
{
    std::mt19937 random(7);
    const uint8_t ys[] = {0, 5, 8, 40, 56, 60, 63, 64, 200, 250, 255};
    for (int trial = 0; trial < 2000; ++trial) {
        const uint8_t x = static_cast<uint8_t>(trial % 3 == 0 ? random() : random() % 128);
        const uint8_t y = trial % 2 == 0 ? ys[random() % std::size(ys)] : static_cast<uint8_t>(random());
        const uint64_t rows = (uint64_t{random()} << 32 | random()) >> (random() % 64);
        const uint64_t lit = uint64_t{random()} << 32 | random();
        const PixelMode litMode = static_cast<PixelMode>(random() % 4);
        const PixelMode unlitMode = static_cast<PixelMode>(random() % 4);

        RandomFrame(random);
        const Frame before = Snapshot();
        for (int k = 0; k < 64; ++k) {
            if ((rows >> k & 1) != 0) {
                PutPixel(x, static_cast<uint8_t>(y + k), (lit >> k & 1) != 0 ? litMode : unlitMode);
            }
        }
        const Frame expected = Snapshot();
        std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
        PutColumn(x, y, rows, lit, litMode, unlitMode);
        ASSERT_EQ(Snapshot(), expected) << "x " << int{x} << " y " << int{y} << " rows " << rows;
    }
}

// Eight columns drawn as one band give exactly the pixels of the same eight
// columns drawn one by one, on every row of the frame, in every pair of modes.
TEST_F(FrameBufferTest, BandMatchesItsColumns)
{
    std::mt19937 random(5);
    for (int trial = 0; trial < 4000; ++trial) {
        const uint8_t x = static_cast<uint8_t>(random() % (LcdWidth - 7));
        const uint8_t y = static_cast<uint8_t>(random() % LcdHeight);
        const uint64_t lit = uint64_t{random()} << 32 | random();
        const PixelMode litMode = static_cast<PixelMode>(random() % 4);
        const PixelMode unlitMode = static_cast<PixelMode>(random() % 4);

        RandomFrame(random);
        const Frame before = Snapshot();
        for (int k = 0; k < 8; ++k) {
            PutColumn(static_cast<uint8_t>(x + k), y, 0xFF, lit >> 8 * k & 0xFF, litMode, unlitMode);
        }
        const Frame expected = Snapshot();
        std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
        PutBand(x, y, lit, litMode, unlitMode);
        ASSERT_EQ(Snapshot(), expected) << "x " << int{x} << " y " << int{y} << " lit " << lit;
    }
}

TEST_F(FrameBufferTest, FillMatchesItsColumnLines)
{
    std::mt19937 random(11);
    for (int trial = 0; trial < 2000; ++trial) {
        const auto coordinate = [&random] {
            return static_cast<uint8_t>(random() % 2 == 0 ? random() % 140 : random());
        };
        const uint8_t x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
        const PixelMode mode = static_cast<PixelMode>(random() % 4);

        RandomFrame(random);
        const Frame before = Snapshot();
        for (unsigned x = x0; x <= x1; ++x) {
            DrawLine(static_cast<int32_t>(x), y0, static_cast<int32_t>(x), y1, mode);
        }
        const Frame expected = Snapshot();
        std::memcpy(FrameBuffer, before.data(), FrameBufferSize);
        FillRect(x0, y0, x1, y1, mode);
        ASSERT_EQ(Snapshot(), expected) << int{x0} << "," << int{y0} << " to " << int{x1} << "," << int{y1};
    }
}

}  // namespace
