/*
 * Checks the flight log and the screens built on it. LogFlight pushes the latest flight timer into
 * entry 0, shifting older entries down and dropping the 24th, and EraseFlightLog marks every entry
 * empty with hours above 99. FlightLogScreen lists DONE, VIEW LOG, ERASE LOG, the FLIGHT switch
 * and, only when flights are detected, the takeoff RPM. FlightLogViewScreen shows the entries in
 * pages, using CursorLine as the page number, and EraseLogScreen and LogInFlightMessage each hand
 * control back to the log screen. The fixture resets the instrument and settings before each test;
 * Press sets the screen and pending key and runs one pass on a cleared frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/flight_log_listing.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"

namespace {

// Cursor rows of the FLIGHT LOG screen; row n is drawn at y = 8 + 8n, with DONE at row 0.
constexpr uint8_t ViewRow = 1;
constexpr uint8_t EraseRow = 2;
constexpr uint8_t FlightRow = 3;
constexpr uint8_t TakeoffRow = 4;

class FlightLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Starts each test from program-start state with default settings, so the log begins
        // empty.
        ResetInstrument();
        LoadDefaultSettings();
        UiState.CursorLine = 0;
        UiState.Editing = 0;
        // AdjustStep 1 makes each turn move the takeoff RPM by its smallest step, 10.
        UiState.AdjustStep = 1;
        Panel.events.clear();
    }

    // One pass of the screen with the key pending.
    static void Press(ScreenHandler screen, KeyEvent key)
    {
        // Clearing first means the frame holds only what this single pass drew.
        ClearFrame();
        UiState.CurrentScreen = screen;
        UiState.PendingKey = key;
        screen();
    }

    static void Edit(uint8_t row, KeyEvent key)
    {
        // Places the cursor on the row and opens it for editing before the key is handled.
        UiState.CursorLine = row;
        UiState.Editing = 1;
        Press(FlightLogScreen, key);
    }

    // Entry i holds i hours and 2 x i minutes, so every entry can be told apart.
    static void FillLog()
    {
        for (int i = 0; i < FlightLogEntries; ++i) {
            FlightLogHours[i] = static_cast<uint8_t>(i);
            // None of these hours is above 99, so a filled log has no empty entries; entry 23
            // holds 23 hours and 46 minutes.
            FlightLogMinutes[i] = static_cast<uint8_t>(2 * i);
        }
    }

    static void Land(uint8_t hours, uint8_t minutes)
    {
        FlightTimers.FlightHours = hours;
        FlightTimers.FlightMinutes = minutes;
        // LogFlight takes its time from FlightTimers, so the timers are set first.
        LogFlight();
    }
};

// --- the log ------------------------------------------------------------------------

TEST_F(FlightLogTest, ProgramStartLeavesEveryEntryEmpty)
{
    for (int i = 0; i < FlightLogEntries; ++i) {
        // An entry counts as empty when its hours exceed 99.
        EXPECT_GT(FlightLogHours[i], 99) << "entry " << i;
    }
}

TEST_F(FlightLogTest, NewestFlightIsEntryOneAndTheOldestOfTwentyFourDropsOff)
{
    Land(1, 30);
    EXPECT_EQ(FlightLogHours[0], 1);
    EXPECT_EQ(FlightLogMinutes[0], 30);
    EXPECT_GT(FlightLogHours[1], 99);

    Land(0, 5);
    EXPECT_EQ(FlightLogHours[0], 0);
    EXPECT_EQ(FlightLogMinutes[0], 5);
    EXPECT_EQ(FlightLogHours[1], 1);
    EXPECT_EQ(FlightLogMinutes[1], 30);

    // 24 more: the first flight is gone, the second now the oldest kept.
    for (uint8_t flight = 1; flight <= 23; ++flight) {
        Land(flight, 0);
    }
    // 25 flights have landed but only 24 fit: 1:30 has fallen off and 0:05 is the last entry.
    EXPECT_EQ(FlightLogHours[23], 0);
    EXPECT_EQ(FlightLogMinutes[23], 5);
    // One more pushes 0:05 out; entry 23 now holds the first of the loop's flights, 1:00.
    Land(99, 59);
    EXPECT_EQ(FlightLogHours[0], 99);
    EXPECT_EQ(FlightLogMinutes[0], 59);
    EXPECT_EQ(FlightLogHours[1], 23);
    EXPECT_EQ(FlightLogHours[23], 1);
    EXPECT_EQ(FlightLogMinutes[23], 0);
}

TEST_F(FlightLogTest, EraseEmptiesEveryEntry)
{
    FillLog();
    // Every entry, even a filled one, must come back empty.
    EraseFlightLog();
    for (int i = 0; i < FlightLogEntries; ++i) {
        EXPECT_GT(FlightLogHours[i], 99) << "entry " << i;
    }
}

// --- FLIGHT LOG, the list ------------------------------------------------------------

TEST_F(FlightLogTest, MainMenuItemOneOpensTheListOnDone)
{
    UiState.CursorLine = 1;
    // Item 1 of the main menu opens the log screen with its cursor on DONE.
    Press(MainMenuScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
}

TEST_F(FlightLogTest, ListShowsItsRowsWithManualAndWithDetect)
{
    // Defaults: flight detection on, takeoff at 1000 RPM, and DONE inverse under the cursor.
    Press(FlightLogScreen, KeyNone);  // DETECT, the default
    EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [] {
        DrawScreenTitle(" FLIGHT LOG ");
        DrawTextCentered(64, 8, "*** DONE ***", 0, 1);
        DrawText(0, 16, "VIEW LOG", 0, 0);
        DrawText(0, 24, "ERASE LOG", 0, 0);
        DrawText(0, 32, "FLIGHT: DETECT", 0, 0);
        DrawText(0, 40, "RPM T/O: 1000", 0, 0);
    }));

    // With manual flights the RPM row is not drawn at all.
    Settings.FlightDetect = 0;
    UiState.CursorLine = FlightRow;
    UiState.Editing = 1;
    Press(FlightLogScreen, KeyNone);
    EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [] {
        DrawScreenTitle(" FLIGHT LOG ");
        DrawTextCentered(64, 8, "*** DONE ***", 0, 0);
        DrawText(0, 16, "VIEW LOG", 0, 0);
        DrawText(0, 24, "ERASE LOG", 0, 0);
        DrawText(0, 32, "FLIGHT: ", 0, 0);
        // While the row is edited only its value is inverse, starting after "FLIGHT: ", 8
        // characters of 8 pixels.
        DrawText(64, 32, "MANUAL", 0, 1);
    }));
}

TEST_F(FlightLogTest, SelectedActionRowsAreInverse)
{
    for (uint8_t row : {ViewRow, EraseRow}) {
        UiState.CursorLine = row;
        Press(FlightLogScreen, KeyNone);
        EXPECT_TRUE(ShowsText(0, 16, "VIEW LOG", row == ViewRow ? 1 : 0));
        EXPECT_TRUE(ShowsText(0, 24, "ERASE LOG", row == EraseRow ? 1 : 0));
        EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 0));
    }
    UiState.CursorLine = TakeoffRow;
    Press(FlightLogScreen, KeyNone);
    // The takeoff row, reachable with detection on, is inverse under the cursor.
    EXPECT_TRUE(ShowsText(0, 40, "RPM T/O: 1000", 1));
}

TEST_F(FlightLogTest, TakeoffRpmStepsByTenTimesAdjustStepAndWraps)
{
    struct Case {
        uint32_t start;
        uint8_t adjustStep;
        KeyEvent key;
        uint32_t expected;
    };
    const Case cases[] = {
        {19500, 1, KeyKnobCw, 100},    {100, 1, KeyKnobCcw, 19500},  {19490, 1, KeyLeft, 19500},
        {110, 1, KeyRight, 100},       {1000, 1, KeyKnobCw, 1010},   {1000, 1, KeyRight, 990},
        {1000, 10, KeyKnobCw, 1100},   {1000, 10, KeyKnobCcw, 900},  {19500, 10, KeyLeft, 100},
        {19450, 10, KeyKnobCw, 100},   {100, 10, KeyRight, 19500},   {150, 10, KeyKnobCcw, 19500},
        {19400, 10, KeyKnobCw, 19500}, {200, 10, KeyKnobCcw, 100},
    };
    for (const Case &c : cases) {
        Settings.TakeoffRpm = c.start;
        UiState.AdjustStep = c.adjustStep;
        Edit(TakeoffRow, c.key);
        EXPECT_EQ(Settings.TakeoffRpm, c.expected)
            << c.start << " key " << int{c.key} << " step " << int{c.adjustStep};
        EXPECT_EQ(UiState.CursorLine, TakeoffRow);
    }
}

TEST_F(FlightLogTest, FlightDetectTogglesWithAnyOfTheFourKeys)
{
    for (KeyEvent key : {KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
        Settings.FlightDetect = 1;
        // Each of the four keys flips the switch, so two presses restore it.
        Edit(FlightRow, key);
        EXPECT_EQ(Settings.FlightDetect, 0) << "key " << int{key};
        Edit(FlightRow, key);
        EXPECT_EQ(Settings.FlightDetect, 1) << "key " << int{key};
    }
}

TEST_F(FlightLogTest, CursorStopsAtTheLastRowOfTheFlightSetting)
{
    const struct {
        uint8_t detect;
        uint8_t last;
    } cases[] = {{0, FlightRow}, {1, TakeoffRow}};
    for (const auto &c : cases) {
        Settings.FlightDetect = c.detect;
        UiState.CursorLine = 0;
        // Six presses are more than enough: the cursor stops at the last row, 3 when flights are
        // manual and 4 with detection, and stops at 0 going back, never wrapping.
        for (int i = 0; i < 6; ++i) {
            Press(FlightLogScreen, i % 2 == 0 ? KeyKnobCw : KeyRight);
        }
        EXPECT_EQ(UiState.CursorLine, c.last) << "FlightDetect " << int{c.detect};
        for (int i = 0; i < 6; ++i) {
            Press(FlightLogScreen, i % 2 == 0 ? KeyKnobCcw : KeyLeft);
        }
        EXPECT_EQ(UiState.CursorLine, 0);
    }
}

TEST_F(FlightLogTest, SelectEditsTheFlightRowsAndEndsEditing)
{
    for (uint8_t row : {FlightRow, TakeoffRow}) {
        UiState.CursorLine = row;
        // On both setting rows SELECT opens editing and the second SELECT closes it without
        // leaving the screen.
        Press(FlightLogScreen, KeySelect);
        EXPECT_EQ(UiState.Editing, 1);
        Press(FlightLogScreen, KeySelect);
        EXPECT_EQ(UiState.Editing, 0);
        EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen);
    }
}

TEST_F(FlightLogTest, DoneReturnsToTheMenuOnFlightLog)
{
    Press(FlightLogScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 1);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(FlightLogTest, ViewLogOpensTheListingOnPageZeroOrSaysNotInFlight)
{
    UiState.CursorLine = ViewRow;
    // Outside a flight VIEW LOG opens the listing on page 0.
    Press(FlightLogScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, FlightLogViewScreen);
    EXPECT_EQ(UiState.CursorLine, 0);

    FlightTimers.InFlight = 1;
    UiState.CursorLine = ViewRow;
    UiState.ReturnScreen = nullptr;
    // During a flight the message screen opens instead, with the log screen as its return and the
    // cursor kept on VIEW LOG.
    Press(FlightLogScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, LogInFlightMessage);
    EXPECT_EQ(UiState.ReturnScreen, FlightLogScreen);
    EXPECT_EQ(UiState.CursorLine, ViewRow);
}

TEST_F(FlightLogTest, EraseLogAsksFirst)
{
    UiState.CursorLine = EraseRow;
    // ERASE LOG only opens the confirmation; nothing is erased yet.
    Press(FlightLogScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, EraseLogScreen);
    EXPECT_EQ(UiState.CursorLine, EraseRow);
}

// --- the listing ---------------------------------------------------------------------

TEST_F(FlightLogTest, LogLineShowsTheEntryNumberAndItsTimeAtItsRow)
{
    FlightLogHours[4] = 7;
    FlightLogMinutes[4] = 5;
    const struct {
        const char *what;
        uint8_t entry, top, first, fraction;
        const char *text;
        uint8_t y;
    } cases[] = {
        {"minutes", 4, 16, 0, 0, "5: 07:05", 48},
        {"decimal", 4, 16, 0, 1, "5: 07.05", 48},
        {"first of its page", 4, 8, 4, 0, "5: 07:05", 8},
        {"empty", 23, 8, 20, 1, "24: -----", 32},
        {"empty first entry", 0, 16, 0, 0, "1: -----", 16},
    };
    for (const auto &c : cases) {
        Settings.HobbsFraction = c.fraction;
        // Entry 0 is kept empty throughout, for the case that reads it.
        FlightLogHours[0] = FlightLogEmpty;
        ClearFrame();
        DrawFlightLogLine(c.entry, c.top, c.first);
        EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [&c] { DrawText(0, c.y, c.text, 0, 0); })) << c.what;
    }

    FlightLogHours[0] = 0;
    FlightLogMinutes[0] = 0;
    ClearFrame();
    // 0 hours 0 minutes is below the empty mark, so it is drawn as a time.
    DrawFlightLogLine(0, 16, 0);
    EXPECT_TRUE(ShowsText(0, 16, "1: 00:00")) << "an empty-looking time is still a flight";
}

TEST_F(FlightLogTest, LogLineAboveTheListOrPastTheLogDrawsNothing)
{
    FillLog();
    ClearFrame();
    // Entry 0 at top 0 would fall on row 0, the title band, so it is not drawn.
    DrawFlightLogLine(0, 0, 0);     // the title band
    // Entries 24 and 255 lie past the log and draw nothing either.
    DrawFlightLogLine(24, 8, 20);   // no such entry
    DrawFlightLogLine(255, 8, 250);
    EXPECT_EQ(CountSet(), 0);
}

TEST_F(FlightLogTest, ListingPageZeroShowsDoneAndTheFirstSixEntries)
{
    FillLog();
    // Hours of 100 make entry 5 read as empty.
    FlightLogHours[5] = 100;
    Press(FlightLogViewScreen, KeyNone);
    // Page 0 keeps DONE, inverse, and fits six entries below it from row 16.
    EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [] {
        DrawScreenTitle(" FLIGHT LOG ");
        DrawTextCentered(64, 8, "*** DONE ***", 0, 1);
        DrawText(0, 16, "1: 00:00", 0, 0);
        DrawText(0, 24, "2: 01:02", 0, 0);
        DrawText(0, 32, "3: 02:04", 0, 0);
        DrawText(0, 40, "4: 03:06", 0, 0);
        DrawText(0, 48, "5: 04:08", 0, 0);
        DrawText(0, 56, "6: -----", 0, 0);
    }));
}

TEST_F(FlightLogTest, ListingPagesOneToThreeShowTheirEntriesFromTheTop)
{
    FillLog();
    Settings.HobbsFraction = 1;
    const struct {
        uint8_t page, first, last;
    } pages[] = {{1, 6, 12}, {2, 13, 19}, {3, 20, 23}};
    for (const auto &p : pages) {
        UiState.CursorLine = p.page;
        Press(FlightLogViewScreen, KeyNone);
        EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [&p] {
            DrawScreenTitle(" FLIGHT LOG ");
            for (int i = p.first; i <= p.last; ++i) {
                // Entry i holds i hours and 2i minutes in decimal form, so i = 6 reads "7: 06.12".
                const std::string line =
                    std::to_string(i + 1) + ": " + (i < 10 ? "0" : "") + std::to_string(i) + "." +
                    (2 * i < 10 ? "0" : "") + std::to_string(2 * i);
                DrawText(0, static_cast<uint8_t>(8 + 8 * (i - p.first)), line.c_str(), 0, 0);
            }
        })) << "page " << int{p.page};
    }
}

TEST_F(FlightLogTest, ListingTurnsPagesWithoutWrapping)
{
    const struct {
        uint8_t page;
        KeyEvent key;
        uint8_t expected;
    } cases[] = {
        {0, KeyKnobCw, 1}, {0, KeyRight, 1}, {2, KeyKnobCw, 3}, {3, KeyKnobCw, 3}, {3, KeyRight, 3},
        {3, KeyKnobCcw, 2}, {1, KeyLeft, 0}, {0, KeyKnobCcw, 0}, {0, KeyLeft, 0},
    };
    for (const auto &c : cases) {
        UiState.CursorLine = c.page;
        Press(FlightLogViewScreen, c.key);
        EXPECT_EQ(UiState.CursorLine, c.expected) << "page " << int{c.page} << " key " << int{c.key};
        EXPECT_EQ(UiState.CurrentScreen, FlightLogViewScreen);
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

TEST_F(FlightLogTest, SelectLeavesTheListingOnlyFromPageZero)
{
    for (uint8_t page : {1, 2, 3}) {
        UiState.CursorLine = page;
        // On later pages SELECT is consumed and ignored.
        Press(FlightLogViewScreen, KeySelect);
        EXPECT_EQ(UiState.CurrentScreen, FlightLogViewScreen) << "page " << int{page};
        EXPECT_EQ(UiState.CursorLine, page);
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
    UiState.CursorLine = 0;
    UiState.Editing = 1;
    // From page 0 SELECT returns to the log screen on VIEW LOG and clears the editing flag.
    Press(FlightLogViewScreen, KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen);
    EXPECT_EQ(UiState.CursorLine, ViewRow);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(FlightLogTest, ListingPastItsPagesShowsOnlyTheTitle)
{
    FillLog();
    UiState.CursorLine = 200;
    // An out-of-range page draws only the title, and the knob leaves the page number unchanged.
    Press(FlightLogViewScreen, KeyKnobCw);
    EXPECT_TRUE(BlankArea(0, 8, 127, 63));
    EXPECT_EQ(UiState.CursorLine, 200);
}

// --- erasing -------------------------------------------------------------------------

TEST_F(FlightLogTest, EraseAsksWithTheQuestionIcon)
{
    Press(EraseLogScreen, KeyNone);
    // The question is drawn in large text centred at column 85, beside the icon, with " ERASE "
    // inverse at the bottom.
    EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [] {
        DrawIcon(3);
        DrawTextCentered(85, 3, "ERASE", 1, 0);
        DrawTextCentered(85, 20, "FLIGHT", 1, 0);
        DrawTextCentered(85, 37, "LOG", 1, 0);
        DrawText(0, 56, " ERASE ", 0, 1);
    }));
}

TEST_F(FlightLogTest, LeftErasesTheLogAndSaysDone)
{
    FillLog();
    UiState.CursorLine = 0;
    // Left confirms: the log is emptied and the done message opens, set to return to the log on
    // ERASE LOG.
    Press(EraseLogScreen, KeyLeft);
    EXPECT_EQ(UiState.CurrentScreen, DoneMessage);
    EXPECT_EQ(UiState.ReturnScreen, FlightLogScreen);
    EXPECT_EQ(UiState.CursorLine, EraseRow);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
    for (int i = 0; i < FlightLogEntries; ++i) {
        EXPECT_GT(FlightLogHours[i], 99) << "entry " << i;
    }

    // Any key on the done message then goes back there.
    Press(DoneMessage, KeyKnobCw);
    EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen);
    EXPECT_EQ(UiState.CursorLine, EraseRow);
}

TEST_F(FlightLogTest, OtherKeysCancelTheErase)
{
    FillLog();
    // Every other panel key returns to the log screen and leaves all entries as they were.
    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyRight}) {
        UiState.CursorLine = EraseRow;
        Press(EraseLogScreen, key);
        EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen) << "key " << int{key};
        EXPECT_EQ(UiState.CursorLine, EraseRow);
        EXPECT_EQ(FlightLogHours[23], 23);
        EXPECT_EQ(FlightLogMinutes[1], 2);
    }
    // Code 9 is ignored: the confirmation stays open and the key is cleared.
    Press(EraseLogScreen, 9);  // no key of the panel
    EXPECT_EQ(UiState.CurrentScreen, EraseLogScreen);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

// --- LOG IN FLIGHT -------------------------------------------------------------------

TEST_F(FlightLogTest, LogInFlightSaysWhyInFiveLines)
{
    Press(LogInFlightMessage, KeyNone);
    EXPECT_TRUE(ShowsDrawing(0, 0, LcdWidth, LcdHeight, [] {
        DrawIcon(5);
        DrawTextCentered(84, 8, "FLIGHT", 0, 0);
        DrawTextCentered(84, 18, "LOG CANT", 0, 0);
        DrawTextCentered(84, 28, "BE VIEWED", 0, 0);
        DrawTextCentered(84, 38, "WHILE IN", 0, 0);
        DrawTextCentered(84, 48, "FLIGHT", 0, 0);
    }));
}

TEST_F(FlightLogTest, LogInFlightGoesBackOnAnyKey)
{
    for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
        UiState.ReturnScreen = FlightLogScreen;
        UiState.CursorLine = ViewRow;
        // Any key leaves the message for ReturnScreen, with the cursor still on VIEW LOG.
        Press(LogInFlightMessage, key);
        EXPECT_EQ(UiState.CurrentScreen, FlightLogScreen) << "key " << int{key};
        EXPECT_EQ(UiState.CursorLine, ViewRow);
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

}  // namespace
