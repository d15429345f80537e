/*
 * Checks the menu drawing pieces shared by the screens: the screen title set into a rule on row 4,
 * the scroll bar in columns 123 to 127, menu rows with cursor highlighting and list scrolling, and
 * the message screens with their key handling. Each test starts from a reset instrument and a
 * clear frame. It draws one piece and then inspects pixels directly, or compares them with text
 * drawn by the text routines through the screen_checks helpers. Message screens are driven like
 * any other screen handler, through UiState.CurrentScreen, ReturnScreen and PendingKey.
 */
#include "firmware/menus/menu_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/menus/messages.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

class MenuDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        ClearFrame();
    }
};

// The columns of row 4 that are set.
std::vector<int> RuleColumns()
{
    // Row 4 is the row the title rule runs along.
    std::vector<int> columns;
    for (int x = 0; x < LcdWidth; ++x) {
        if (GetPixel(static_cast<uint8_t>(x), 4)) {
            columns.push_back(x);
        }
    }
    return columns;
}

// Both ends are inclusive: Range(106, 127) yields 22 values.
std::vector<int> Range(int from, int to)
{
    std::vector<int> values;
    for (int value = from; value <= to; ++value) {
        values.push_back(value);
    }
    return values;
}

// --- title --------------------------------------------------------------

TEST_F(MenuDrawingTest, TitleStandsInAGapOfItsRule)
{
    // " MAIN MENU " is 11 cells of 8 columns, 88 in all, so centring in 128 columns puts it at
    // (128 − 88) / 2 = 20, covering columns 20 to 107.
    DrawScreenTitle(" MAIN MENU ");

    // The title's cells stand at 20 to 107; the blank ones keep their ground
    // where the rule does not reach.
    EXPECT_TRUE(ShowsText(28, 0, "MAIN MENU"));
    EXPECT_TRUE(BlankArea(23, 0, 27, 7));
    EXPECT_TRUE(BlankArea(100, 0, 105, 7));
    // The rules run to 22 and from 106; the letters' own row-4 ink lies
    // between, in the cells of MAIN MENU (28 to 99).
    std::vector<int> rule = RuleColumns();
    std::vector<int> outside;
    for (int x : rule) {
        if (x < 28 || x > 99) {
            outside.push_back(x);
        }
    }
    std::vector<int> expected = Range(0, 22);
    const std::vector<int> right = Range(106, 127);
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_EQ(outside, expected);
    // Nothing below the title band.
    EXPECT_TRUE(BlankArea(0, 8, 127, 63));
}

TEST_F(MenuDrawingTest, SixteenCharacterTitleStartsAtTheEdge)
{
    // 16 cells of 8 columns fill the full 128, so the title starts at column 0 and the letters
    // start at column 8, after the leading space; rule pixels still show in the space cells at
    // both edges.
    DrawScreenTitle(" PRESSURE SETUP ");

    EXPECT_TRUE(ShowsText(8, 0, "PRESSURE SETUP"));
    EXPECT_TRUE(GetPixel(0, 4) && GetPixel(2, 4));
    EXPECT_TRUE(GetPixel(126, 4) && GetPixel(127, 4));
}

TEST_F(MenuDrawingTest, TitleLongerThanABufferIsCut)
{
    // 40 characters: only the first 31 are drawn, centred as 31.
    DrawScreenTitle("0123456789012345678901234567890123456789");

    // Drawing the 31-character prefix and the full 40-character title must give identical frames,
    // which shows the extra characters are dropped before centring.
    ClearFrame();
    DrawScreenTitle("0123456789012345678901234567890");
    const FrameImage cut = CurrentFrame();
    ClearFrame();
    DrawScreenTitle("0123456789012345678901234567890123456789");
    EXPECT_EQ(CurrentFrame(), cut);
}

// --- scroll bar -----------------------------------------------------------

// Rows of column 123 that are set: the thumb alone, as the track is on 125.
std::vector<int> ThumbRows()
{
    std::vector<int> rows;
    for (int y = 0; y < LcdHeight; ++y) {
        if (GetPixel(123, static_cast<uint8_t>(y))) {
            rows.push_back(y);
        }
    }
    return rows;
}

TEST_F(MenuDrawingTest, NineRowThumbsAreSevenPixelsHigh)
{
    // Each expected top equals 8 plus 56 × cursor / 9, truncated. For cursor 5 that is 280 / 9 =
    // 31, so the top is 39.
    const int tops[] = {8, 14, 20, 26, 32, 39, 45, 51, 57};
    for (uint8_t cursor = 0; cursor < 9; ++cursor) {
        ClearFrame();
        DrawScrollBar(cursor, 9);
        EXPECT_EQ(ThumbRows(), Range(tops[cursor], tops[cursor] + 6)) << "cursor " << int{cursor};
        // The thumb is a solid block 5 columns wide, covering the track in column 125 as well.
        EXPECT_EQ(Block(123, tops[cursor], 5, 7), Picture(7, "#####")) << "cursor " << int{cursor};
    }
}

TEST_F(MenuDrawingTest, SevenRowThumbsAreNinePixelsHighAndTheLastRunsOffTheFoot)
{
    for (uint8_t cursor = 0; cursor < 6; ++cursor) {
        ClearFrame();
        DrawScrollBar(cursor, 7);
        EXPECT_EQ(ThumbRows(), Range(8 + 8 * cursor, 16 + 8 * cursor)) << "cursor " << int{cursor};
    }
    ClearFrame();
    DrawScrollBar(6, 7);
    // The last of seven thumbs would run from 56 to 64, so its bottom row is lost below the 64-row
    // frame.
    EXPECT_EQ(ThumbRows(), Range(56, 63));
}

TEST_F(MenuDrawingTest, TrackRunsDownColumn125AndTheThumbCoversIt)
{
    DrawScrollBar(0, 9);

    Points expected;
    for (int y = 8; y < LcdHeight; ++y) {
        expected.insert({125, y});
    }
    for (int y = 8; y <= 14; ++y) {
        for (int x = 123; x <= 127; ++x) {
            expected.insert({x, y});
        }
    }
    EXPECT_EQ(SetPixels(), expected);
}

TEST_F(MenuDrawingTest, CursorPastTheRowsLeavesOnlyTheTrack)
{
    // Item 8 left shown after the Calibrate box was cleared: 7 rows.
    DrawScrollBar(8, 7);
    EXPECT_EQ(ThumbRows(), std::vector<int>{});
    // No rows at all: the track alone.
    ClearFrame();
    DrawScrollBar(0, 0);
    // 56 is the track alone, rows 8 to 63 of column 125.
    EXPECT_EQ(CountSet(), 56);
}

// --- rows -------------------------------------------------------------------

TEST_F(MenuDrawingTest, ClippedTextLeavesTheTitleBandAlone)
{
    // Text starting at y 7 would reach into the title band, so none of it is drawn, not even the
    // rows below 8.
    DrawClippedText(0, 7, "AB", 1);
    EXPECT_EQ(CountSet(), 0);
    DrawClippedText(0, 8, "AB", 1);
    EXPECT_TRUE(ShowsText(0, 8, "AB", 1));
}

TEST_F(MenuDrawingTest, SelectedRowIsOneInverseBarUntilItsValueIsEdited)
{
    // Screen rows are 8 pixels apart below the title band, so row 3 lands on y 32. The value
    // starts at column 88, right after the 11-character label.
    UiState.CursorLine = 3;
    UiState.Editing = 0;
    DrawMenuRow(0, 3, "LOW ALARM: ", "-99");
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: ", 1));
    EXPECT_TRUE(ShowsText(88, 32, "-99", 1));

    ClearFrame();
    // While editing, only the value stays inverse, which marks which part the knob changes.
    UiState.Editing = 1;
    DrawMenuRow(0, 3, "LOW ALARM: ", "-99");
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: ", 0));
    EXPECT_TRUE(ShowsText(88, 32, "-99", 1));
}

TEST_F(MenuDrawingTest, OtherRowsAreDrawnPlain)
{
    UiState.CursorLine = 3;
    UiState.Editing = 1;
    DrawMenuRow(0, 2, "ON: ", "OFF");
    EXPECT_TRUE(ShowsText(0, 24, "ON: OFF", 0));
    EXPECT_TRUE(BlankArea(0, 0, 127, 23));
    EXPECT_TRUE(BlankArea(0, 32, 127, 63));
}

TEST_F(MenuDrawingTest, CursorStaysOnTheBottomRowOfAScrolledList)
{
    // The highlight goes to the row whose screen position plus the scroll equals the cursor: 6 + 3
    // = 9. Row 5 maps to item 8 and is drawn plain.
    UiState.CursorLine = 9;  // scroll 3: index 9 on screen row 6
    DrawMenuRow(0, 6, "ROW: ", "9");
    EXPECT_TRUE(ShowsText(0, 56, "ROW: 9", 1));
    ClearFrame();
    DrawMenuRow(0, 5, "ROW: ", "8");
    EXPECT_TRUE(ShowsText(0, 48, "ROW: 8", 0));
}

TEST_F(MenuDrawingTest, RowsOutsideTheWindowLeaveNoPixels)
{
    UiState.CursorLine = 8;  // scroll 2
    // Indices 1 and 0 land on screen rows 255 and 254: y 0 and 248.
    DrawMenuRow(0, static_cast<uint8_t>(1 - 2), "GONE: ", "1");
    DrawMenuRow(0, static_cast<uint8_t>(0 - 2), "GONE: ", "0");
    // Screen row 7 lands on y 64, below the frame.
    DrawMenuRow(0, 7, "GONE: ", "7");
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(MenuDrawingTest, ScrollStartsAtTheSeventhRow)
{
    const int scrolls[] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4};
    for (uint8_t line = 0; line <= 10; ++line) {
        UiState.CursorLine = line;
        EXPECT_EQ(ListScroll(), scrolls[line]) << "CursorLine " << int{line};
    }
}

// --- messages -------------------------------------------------------------

TEST_F(MenuDrawingTest, DoneMessageLayout)
{
    DoneMessage();

    // "DONE" is 4 cells of 8 columns, 32 in all, so centring on 84 starts it at 68.
    EXPECT_TRUE(ShowsText(68, 26, "DONE", 0, 1));  // centred on 84
    EXPECT_TRUE(ShowsIcon(5));
    EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" MESSAGE "); }));
    EXPECT_TRUE(BlankArea(42, 8, 127, 25));
    EXPECT_TRUE(BlankArea(42, 42, 127, 63));
}

TEST_F(MenuDrawingTest, TwoLineMessageStandsAt16And38)
{
    RunMessageScreen("INCORRECT", "CODE");

    EXPECT_TRUE(ShowsTextCentred(84, 16, "INCORRECT", 0, 1));
    EXPECT_TRUE(ShowsTextCentred(84, 38, "CODE", 0, 1));
    EXPECT_TRUE(BlankArea(42, 8, 127, 15));
    EXPECT_TRUE(BlankArea(42, 54, 127, 63));
}

TEST_F(MenuDrawingTest, MessageGoesBackOnAnyOfTheFiveKeys)
{
    // Each of the five keys must both return to ReturnScreen and consume the key.
    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
        UiState.CurrentScreen = DoneMessage;
        UiState.ReturnScreen = MainMenuScreen;
        UiState.PendingKey = key;
        DoneMessage();
        EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen) << "key " << int{key};
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

TEST_F(MenuDrawingTest, MessageStaysWithoutAKeyAndDropsUnknownCodes)
{
    UiState.CurrentScreen = DoneMessage;
    UiState.ReturnScreen = MainMenuScreen;
    DoneMessage();
    EXPECT_EQ(UiState.CurrentScreen, DoneMessage);

    // 6 is not one of the five keys. The code is cleared, and the message stays up.
    UiState.PendingKey = 6;
    DoneMessage();
    EXPECT_EQ(UiState.CurrentScreen, DoneMessage);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

TEST_F(MenuDrawingTest, MessageWithoutAReturnScreenGoesHome)
{
    UiState.CurrentScreen = DoneMessage;
    // With no screen to return to, a key sends the message to RunModeScreen.
    UiState.ReturnScreen = nullptr;
    UiState.PendingKey = KeySelect;
    DoneMessage();
    EXPECT_EQ(UiState.CurrentScreen, RunModeScreen);
}

}  // namespace
