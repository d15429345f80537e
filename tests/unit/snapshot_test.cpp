/*
 * Checks how an LCD frame is saved and loaded as PBM and saved as PNG. PBM can be plain P1 text or
 * raw P4 bytes; PNG is scaled up in the LCD colours. FrameWith builds frames in the display's page
 * layout, where each byte holds eight vertically stacked pixels of one column. Each test works in
 * its own temporary folder, named after the test and removed in TearDown. The tests cover exact
 * round trips, header and whitespace tolerance, a refusal reason for every malformed input, and
 * pixel scaling in the PNG.
 */
#include "host/headless/snapshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "host/lcd_colours.h"

namespace {

using Pixel = std::pair<int, int>;

// Byte (y / 8) * LcdWidth + x holds pixel (x, y) in bit y % 8. With the 128-wide frame the tests
// check, (37, 21) lands in byte 2 * 128 + 37 = 293, bit 5.
LcdFrame FrameWith(const std::vector<Pixel> &dark)
{
    LcdFrame frame{};
    for (const auto &[x, y] : dark) {
        frame[static_cast<size_t>((y / 8) * LcdWidth + x)] |= static_cast<uint8_t>(1u << (y % 8));
    }
    return frame;
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Using the test name keeps the files of different tests apart when they run side by side.
        folder = std::filesystem::temp_directory_path() / ("qvx7-snapshot-" + std::string(test->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string PathOf(const std::string &name) const { return (folder / name).string(); }

    std::string Write(const std::string &name, const std::string &content) const
    {
        // Binary mode writes the NUL bytes of a raw PBM exactly as given, with no translation.
        std::ofstream(PathOf(name), std::ios::binary) << content;
        return PathOf(name);
    }

    std::filesystem::path folder;
};

// The corners and a pixel in the middle of a page show any slip of the layout.
const std::vector<Pixel> Pattern = {{0, 0}, {127, 0}, {0, 63}, {127, 63}, {37, 21}, {64, 7}, {64, 8}};

TEST_F(SnapshotTest, PlainPbmHoldsTheExactBitsOneRowALine)
{
    // (64, 7) and (64, 8) sit on either side of the boundary between page 0 and page 1.
    const LcdFrame frame = FrameWith(Pattern);
    std::string error;
    ASSERT_TRUE(WritePbmFile(PathOf("lcd.pbm"), frame, error)) << error;

    std::ifstream file(PathOf("lcd.pbm"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    // Two header lines come first, then exactly one line for each of the 64 rows.
    ASSERT_EQ(lines.size(), 2u + LcdHeight);
    EXPECT_EQ(lines[0], "P1");
    EXPECT_EQ(lines[1], "128 64");
    // Row 21 is lines[23]. Columns 36 to 38 read "010" only if each pixel is a single character
    // with no separator and pixel 37 alone is dark.
    EXPECT_EQ(lines[2 + 21].substr(36, 3), "010");

    LcdFrame read{};
    ASSERT_TRUE(ReadPbmFile(PathOf("lcd.pbm"), read, error)) << error;
    EXPECT_EQ(read, frame);
}

TEST_F(SnapshotTest, RawPbmIsReadRowByRowMostSignificantBitFirst)
{
    // A P4 row is 128 / 8 = 16 bytes, with the leftmost pixel in the most significant bit. For
    // (37, 21) that is byte 21 * 16 + 37 / 8 = 340, bit 0x80 >> (37 % 8) = 0x04.
    std::string raw = "P4\n# made by hand\n128 64\n" + std::string(16 * 64, '\0');
    // This is the offset of the first pixel byte, just past the header and its comment.
    const size_t pixels = raw.size() - 16 * 64;
    raw[pixels + 0] = static_cast<char>(0x80);             // (0, 0)
    raw[pixels + 21 * 16 + 4] = static_cast<char>(0x04);   // (37, 21)
    raw[pixels + 63 * 16 + 15] = static_cast<char>(0x01);  // (127, 63)

    LcdFrame read{};
    std::string error;
    ASSERT_TRUE(ReadPbmFile(Write("raw.pbm", raw), read, error)) << error;
    EXPECT_EQ(read, FrameWith({{0, 0}, {37, 21}, {127, 63}}));
}

TEST_F(SnapshotTest, PlainPbmMayHaveCommentsAndSpaceAnywhere)
{
    // Pixel digits may run together or be separated by spaces. "1 0 1" plus 8189 zeros makes 8192
    // pixels, with (0, 0) and (2, 0) dark.
    std::string plain = "P1 # a comment\n128\n64\n1 0 1";
    plain += std::string(128 * 64 - 3, '0');
    LcdFrame read{};
    std::string error;
    ASSERT_TRUE(ReadPbmFile(Write("spaced.pbm", plain), read, error)) << error;
    EXPECT_EQ(read, FrameWith({{0, 0}, {2, 0}}));
}

TEST_F(SnapshotTest, WhatIsNotA128By64PbmIsRefusedWithItsReason)
{
    const std::string pixels(128 * 64, '0');
    const struct {
        std::string content;
        std::string reason;
    } cases[] = {
        {"P2\n128 64\n" + pixels, "not a PBM picture"},
        {"", "not a PBM picture"},
        {"P1\n", "not a PBM picture: no size"},
        {"P1\n64 64\n" + pixels, "is 64 x 64, not 128 x 64"},
        {"P1\n128 64\n" + pixels.substr(1), "ends before its last pixel"},
        {"P1\n128 64\n2" + pixels.substr(1), "ends before its last pixel"},
        {"P4\n128 64\n" + std::string(16 * 64 - 1, '\0'), "ends before its last pixel"},
    };
    for (const auto &c : cases) {
        LcdFrame read{};
        std::string error;
        EXPECT_FALSE(ReadPbmFile(Write("bad.pbm", c.content), read, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    LcdFrame read{};
    // Files that cannot be opened or read report "cannot be read: " followed by the system's error
    // text.
    EXPECT_FALSE(ReadPbmFile(PathOf("missing.pbm"), read, error));
    EXPECT_EQ(error, "cannot be read: No such file or directory");
    EXPECT_FALSE(ReadPbmFile(folder.string(), read, error));
    EXPECT_EQ(error, "cannot be read: Is a directory");
}

TEST_F(SnapshotTest, PngShowsEachPixelAsATwoByTwoBlockInTheLcdColours)
{
    // Only byte 0 set to 1: one dark block at the top left corner.
    LcdFrame frame{};
    // Bit 0 of byte 0 is pixel (0, 0). Byte 2 * LcdWidth + 100 with bit 7 is pixel (100, 23),
    // which becomes the block at (200..201, 46..47).
    frame[0] = 1;
    frame[2 * LcdWidth + 100] = 0x80;  // (100, 23)
    std::string error;
    // The test expects 256 by 128, so WindowLcdScale doubles each pixel in both directions.
    ASSERT_TRUE(WriteLcdPngFile(PathOf("lcd.png"), frame, WindowLcdScale, error)) << error;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, PathOf("lcd.png").c_str()), 0);
    // Asking for RGB makes libpng convert whatever format was stored into three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 256u);
    ASSERT_EQ(image.height, 128u);
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);

    auto colourAt = [&rgb](int x, int y) {
        const uint8_t *p = &rgb[static_cast<size_t>((y * 256 + x) * 3)];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> dark{LcdDarkColour.red, LcdDarkColour.green, LcdDarkColour.blue};
    const std::vector<int> clear{LcdClearColour.red, LcdClearColour.green, LcdClearColour.blue};
    for (const Pixel &p : std::vector<Pixel>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {200, 46}, {201, 47}}) {
        EXPECT_EQ(colourAt(p.first, p.second), dark) << p.first << ", " << p.second;
    }
    // These points lie just outside the two blocks, plus the far corner, so a block larger than
    // two by two would fail here.
    for (const Pixel &p : std::vector<Pixel>{{2, 0}, {0, 2}, {2, 2}, {199, 46}, {200, 48}, {255, 127}}) {
        EXPECT_EQ(colourAt(p.first, p.second), clear) << p.first << ", " << p.second;
    }
}

}  // namespace
