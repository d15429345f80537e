/*
 * Checks that DrawIcon paints each numbered icon opaquely into an IconSize square at column
 * IconLeft and never touches pixels outside it. It also checks that icon 3 sits one 8-row page
 * higher than the rest, that out-of-range indices leave the frame alone, and how the second half
 * of the icons repeats or shifts the first. Last, it checks that the two raw icon tables, copied
 * straight into the frame buffer, show their eight icons in a four-by-two grid. Each picture comes
 * from a cleared frame, so comparisons depend only on the icon drawn.
 */
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/frame_pictures.h"

namespace {

// A 32 x 32 square of the frame.
Picture Square(int left, int top) { return Block(left, top, IconSize, IconSize); }

// Column of the left edge of every drawn icon.
constexpr int IconLeft = 10;

// Icon 3 starts at row 8 and covers rows 8 to 39; every other icon starts at row 16 and covers
// rows 16 to 47.
int IconTop(int index) { return index == 3 ? 8 : 16; }

// Clearing first makes the returned square depend on the icon alone, so pictures of two indices
// can be compared directly even when they are drawn at different rows.
Picture IconPicture(int index)
{
    ClearFrame();
    DrawIcon(static_cast<uint8_t>(index));
    return Square(IconLeft, IconTop(index));
}

// Rejects a square that is all '#' or all '.', because a blank or solid icon would pass the
// opaque-copy and equality checks without proving anything.
bool HasSetAndClearPixels(const Picture &picture)
{
    bool set = false;
    bool clear = false;
    for (const std::string &row : picture) {
        set = set || row.find('#') != std::string::npos;
        clear = clear || row.find('.') != std::string::npos;
    }
    return set && clear;
}

TEST(IconsTest, AnIconReplacesItsSquareAndNothingElse)
{
    for (int index = 0; index < IconCount; ++index) {
        const Picture picture = IconPicture(index);
        ASSERT_TRUE(HasSetAndClearPixels(picture)) << "icon " << index;

        // Setting every pixel means any clear pixel in the square must have been written by the
        // icon, and any clear pixel outside it was touched wrongly.
        std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer);
        DrawIcon(static_cast<uint8_t>(index));
        // Matching the cleared-frame picture on a fully set frame shows that clear pixels are
        // written, not skipped.
        EXPECT_EQ(Square(IconLeft, IconTop(index)), picture) << "icon " << index << " is copied opaquely";
        for (int y = 0; y < LcdHeight; ++y) {
            for (int x = 0; x < LcdWidth; ++x) {
                const bool inside = x >= IconLeft && x < IconLeft + IconSize && y >= IconTop(index) &&
                                    y < IconTop(index) + IconSize;
                if (!inside) {
                    ASSERT_TRUE(GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y)))
                        << "icon " << index << " touched " << x << "," << y;
                }
            }
        }
    }
}

// Icon 3 has the same picture as icon 8 but ends at row 39, so rows 40 to 47, which the other
// icons cover, must still be set after drawing it.
TEST(IconsTest, TheQuestionSitsOnePageHigher)
{
    // Icon 8 is the same picture, drawn at rows 16 to 47 like the others.
    const Picture question = IconPicture(8);
    std::memset(FrameBuffer, 0xFF, sizeof FrameBuffer);
    DrawIcon(3);
    EXPECT_EQ(Square(IconLeft, 8), question);
    // Rows 40 to 47 lie just below icon 3's square (8 + 32 = 40) but inside the band the other
    // icons use.
    for (int y = 40; y < 48; ++y) {
        for (int x = IconLeft; x < IconLeft + IconSize; ++x) {
            ASSERT_TRUE(GetPixel(static_cast<uint8_t>(x), static_cast<uint8_t>(y))) << x << "," << y;
        }
    }
}

// Indices from 16 up must leave every byte of the frame unchanged, including the top value 255.
TEST(IconsTest, AnIndexOfSixteenOrMoreDrawsNothing)
{
    uint8_t before[FrameBufferSize];
    for (int i = 0; i < FrameBufferSize; ++i) {
        // A byte pattern that changes from byte to byte (5, 42, 79, ... wrapping at 256) makes any
        // write show up in the comparison.
        FrameBuffer[i] = static_cast<uint8_t>(i * 37 + 5);
    }
    std::memcpy(before, FrameBuffer, sizeof before);
    for (int index : {16, 17, 128, 255}) {
        DrawIcon(static_cast<uint8_t>(index));
        ASSERT_EQ(std::memcmp(FrameBuffer, before, sizeof before), 0) << "index " << index;
    }
}

// IconPicture reads each index at its own row, so icon 8 can match icon 3 even though the two are
// drawn one page apart.
TEST(IconsTest, TheSecondTableRepeatsThreePicturesAndMovesOne)
{
    EXPECT_EQ(IconPicture(8), IconPicture(3));
    EXPECT_EQ(IconPicture(9), IconPicture(1));
    EXPECT_EQ(IconPicture(15), IconPicture(2));

    // Icon 14 is icon 4 one column to the right, with nothing cut off.
    const Picture pressing = IconPicture(4);
    Picture moved;
    for (const std::string &row : pressing) {
        // Icon 4's rightmost column must be clear, so shifting it right drops nothing.
        EXPECT_EQ(row.back(), '.');
        // Adds a clear column on the left and drops the last character, keeping each row IconSize
        // wide.
        moved.push_back("." + row.substr(0, IconSize - 1));
    }
    EXPECT_EQ(IconPicture(14), moved);
}

// The twelve indices left after removing the repeats 8, 9, 14 and 15 are compared pairwise, once
// per unordered pair (66 comparisons).
TEST(IconsTest, TheTwelvePicturesAreAllDifferent)
{
    const int distinct[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13};
    for (int a : distinct) {
        for (int b : distinct) {
            if (a < b) {
                EXPECT_NE(IconPicture(a), IconPicture(b)) << "icons " << a << " and " << b;
            }
        }
    }
}

// Icon k of table t sits at column 32 × (k % 4) and row 0 for k < 4 or row IconSize otherwise. It
// must equal the drawn icon t × 8 + k, so table B holds icons 8 to 15.
TEST(IconsTest, TablesShowTheirIconsFourAcrossAndTwoDown)
{
    // Shown as a frame, each table is its eight icons in a grid.
    const std::array<uint8_t, IconTableSize> *tables[] = {&IconTableA, &IconTableB};
    for (int t = 0; t < 2; ++t) {
        for (int k = 0; k < 8; ++k) {
            // The table is copied again for each k because IconPicture clears and redraws the
            // frame. The square is read on the next line, before that call.
            std::memcpy(FrameBuffer, tables[t]->data(), FrameBufferSize);
            const Picture inTable = Square(IconSize * (k % 4), k < 4 ? 0 : IconSize);
            EXPECT_EQ(inTable, IconPicture(t * 8 + k)) << "table " << t << " icon " << k;
        }
    }
}

TEST(IconsTest, RingedIconsFillTheirSquare)
{
    // The ring touches all four edges of the square at their middles.
    for (int index : {1, 3, 5, 6, 7}) {
        const Picture picture = IconPicture(index);
        // Columns and rows 15 and 16 are the two middle lines of a 32-wide square.
        for (int mid : {15, 16}) {
            EXPECT_EQ(picture[0][mid], '#') << "icon " << index;
            EXPECT_EQ(picture[IconSize - 1][mid], '#') << "icon " << index;
            EXPECT_EQ(picture[mid][0], '#') << "icon " << index;
            EXPECT_EQ(picture[mid][IconSize - 1], '#') << "icon " << index;
        }
    }
}

}  // namespace
