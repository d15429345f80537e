/*
 * Tests the Hobbs-meter setup as a chain of screen handlers driven through UiState. The chain
 * covers the six-row list, the four-digit code entries (Hobbs, current, new, confirm), the
 * six-digit Hobbs time, the three-digit maintenance hours, and two messages that go back to
 * ReturnScreen. The fixture starts on HobbsMeterScreen, and Key hands each key to whichever screen
 * is current, so a series of keys walks a whole procedure. Tests check Settings, FlightTimers and
 * UiState.EntryDigits after each step, and compare drawn frames with the same drawing done
 * directly through ShowsDrawing and ShowsText.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/icons.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/powercycle.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

constexpr uint8_t HobbsRpmRow = 1;
constexpr uint8_t SetHobbsTimeRow = 2;
constexpr uint8_t SetMaintTimeRow = 3;
constexpr uint8_t HourFractRow = 4;
constexpr uint8_t HobbsCodeRow = 5;

using Digits = std::array<uint8_t, 6>;

// Journeys run from screen to screen: each key goes to the screen that is
// current after the one before.
class HobbsMeterTest : public SetupScreenTest {
protected:
    HobbsMeterTest() : SetupScreenTest(HobbsMeterScreen) {}

    // The screen is read at the time of each call, so a key that changes screens sends the next
    // key to the new screen.
    static void Key(KeyEvent key) { Press(key, UiState.CurrentScreen); }

    // Open sets the screen without running it and puts the cursor on the first digit.
    static void Open(ScreenHandler screen)
    {
        UiState.CurrentScreen = screen;
        UiState.CursorLine = 0;
    }

    // Select on a row of the list.
    static void SelectRow(uint8_t row)
    {
        UiState.CurrentScreen = HobbsMeterScreen;
        UiState.CursorLine = row;
        Key(KeySelect);
    }

    // Keys in the digits as a user would, from zeros: raises, then select.
    static void EnterCode(uint32_t code)
    {
        // Codes run from 0 to 9999 and are entered from the thousands down; for example, 3141 is
        // keyed as 3, 1, 4, 1. Each digit takes that many knob raises and then Select, which
        // assumes every digit starts at 0.
        const uint8_t digits[] = {static_cast<uint8_t>(code / 1000), static_cast<uint8_t>(code / 100 % 10),
                                  static_cast<uint8_t>(code / 10 % 10), static_cast<uint8_t>(code % 10)};
        for (uint8_t digit : digits) {
            for (uint8_t i = 0; i < digit; ++i) {
                Key(KeyKnobCw);
            }
            Key(KeySelect);
        }
    }

    static void SelectTimes(int count)
    {
        for (int i = 0; i < count; ++i) {
            Key(KeySelect);
        }
    }

    static Digits EntryDigits()
    {
        Digits digits;
        // Copies the six entry digits into an array that can be compared as a whole.
        std::copy(std::begin(UiState.EntryDigits), std::end(UiState.EntryDigits), digits.begin());
        return digits;
    }
};

// --- The list ---

TEST_F(HobbsMeterTest, ListShowsItsSixRows)
{
    // KeyNone makes the screen draw without acting.
    Key(KeyNone);

    EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" HOBBS METER "); }));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "HOBBS RPM: 1000"));
    EXPECT_TRUE(ShowsText(0, 24, "SET HOBBS TIME"));
    EXPECT_TRUE(ShowsText(0, 32, "SET MAINT TIME"));
    EXPECT_TRUE(ShowsText(0, 40, "HOUR FRACT: MIN"));
    EXPECT_TRUE(ShowsText(0, 48, "HOBBS CODE"));
    EXPECT_TRUE(BlankArea(0, 56, 127, 63));
    // Columns 120..127 beside the rows stay blank: no row draws a value cell there with these
    // settings.
    EXPECT_TRUE(BlankArea(120, 16, 127, 55));
}

TEST_F(HobbsMeterTest, ActionRowsAreInverseWhenSelected)
{
    for (uint8_t row : {SetHobbsTimeRow, SetMaintTimeRow, HobbsCodeRow}) {
        UiState.CursorLine = row;
        Key(KeyNone);
        // The last argument is 1 for inverse text, which only the row under the cursor gets.
        EXPECT_TRUE(ShowsText(0, 24, "SET HOBBS TIME", row == SetHobbsTimeRow ? 1 : 0)) << int{row};
        EXPECT_TRUE(ShowsText(0, 32, "SET MAINT TIME", row == SetMaintTimeRow ? 1 : 0)) << int{row};
        EXPECT_TRUE(ShowsText(0, 48, "HOBBS CODE", row == HobbsCodeRow ? 1 : 0)) << int{row};
        EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 0));
        EXPECT_TRUE(BlankArea(120, 16, 127, 55)) << "an action row has no value cell";
    }
}

TEST_F(HobbsMeterTest, HobbsRpmIsRightAlignedInFourCharacters)
{
    Settings.HobbsRpm = 100;
    Settings.HobbsFraction = 1;
    UiState.CursorLine = HobbsRpmRow;
    UiState.Editing = 1;
    Key(KeyNone);
    EXPECT_TRUE(ShowsText(0, 16, "HOBBS RPM: ", 0));
    // The value is right-aligned in four characters at x 88 and drawn inverse while editing.
    // HobbsFraction 1 shows DEC, where the default shows MIN.
    EXPECT_TRUE(ShowsText(88, 16, " 100", 1));
    EXPECT_TRUE(ShowsText(0, 40, "HOUR FRACT: DEC"));
}

TEST_F(HobbsMeterTest, HobbsRpmStepsTenTimesAdjustStepAndWraps)
{
    struct Case {
        uint32_t start;
        uint8_t adjustStep;
        KeyEvent key;
        uint32_t expected;
    };
    // One step is 10 * AdjustStep, and Left raises while Right lowers. Values are kept within
    // 100..9500: 9410 + 100 gives 9510 and wraps to 100, and 190 - 100 gives 90 and wraps to 9500.
    // 9490 + 10 = 9500 and 200 - 100 = 100 stay, as they are exactly at the limits.
    const Case cases[] = {
        {1000, 1, KeyKnobCw, 1010},  {1000, 1, KeyLeft, 1010},    {1000, 1, KeyKnobCcw, 990},
        {1000, 1, KeyRight, 990},    {1000, 10, KeyKnobCw, 1100}, {1000, 10, KeyRight, 900},
        {9500, 1, KeyKnobCw, 100},   {100, 1, KeyKnobCcw, 9500},  {9500, 10, KeyLeft, 100},
        {100, 10, KeyRight, 9500},   {9490, 1, KeyKnobCw, 9500},  {9410, 10, KeyKnobCw, 100},
        {190, 10, KeyKnobCcw, 9500}, {200, 10, KeyKnobCcw, 100},
    };
    for (const Case &c : cases) {
        Settings.HobbsRpm = c.start;
        UiState.AdjustStep = c.adjustStep;
        Edit(HobbsRpmRow, c.key);
        EXPECT_EQ(Settings.HobbsRpm, c.expected) << c.start << " step " << int{c.adjustStep} << " key " << int{c.key};
        EXPECT_EQ(UiState.CursorLine, HobbsRpmRow);
    }
}

TEST_F(HobbsMeterTest, HourFractionTogglesOnAnyKeyWhileEditing)
{
    UiState.CursorLine = HourFractRow;
    Key(KeySelect);
    ASSERT_EQ(UiState.Editing, 1);
    const KeyEvent keys[] = {KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight};
    uint8_t expected = 0;
    for (KeyEvent key : keys) {
        Key(key);
        // Each of the four keys flips the setting between 0 and 1.
        expected = expected == 1 ? 0 : 1;
        EXPECT_EQ(Settings.HobbsFraction, expected) << int{key};
    }
    Key(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(HobbsMeterTest, CursorRunsFromDoneToHobbsCodeWithoutWrapping)
{
    // Seven raises from DONE stop at row 5; the cursor does not wrap back to 0.
    for (int i = 0; i < 7; ++i) {
        Key(KeyKnobCw);
    }
    EXPECT_EQ(UiState.CursorLine, HobbsCodeRow);
    Key(KeyLeft);
    EXPECT_EQ(UiState.CursorLine, HourFractRow);
}

TEST_F(HobbsMeterTest, DoneReturnsToTheMenuOnHobbsMeter)
{
    Key(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    // The main menu reopens with its cursor on item 3, the Hobbs meter entry.
    EXPECT_EQ(UiState.CursorLine, 3);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(HobbsMeterTest, MainMenuItemThreeOpensTheList)
{
    UiState.CurrentScreen = MainMenuScreen;
    UiState.CursorLine = 3;
    Key(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
}

// --- Opening the procedures ---

TEST_F(HobbsMeterTest, SetHobbsTimeWithoutACodeOpensTheTimeLoaded)
{
    FlightTimers.HobbsHours = 1234;
    FlightTimers.HobbsMinutes = 56;
    SelectRow(SetHobbsTimeRow);
    EXPECT_EQ(UiState.CurrentScreen, HobbsTimeScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.Editing, 0);
    // With no code set, 1234:56 is loaded as the digits 1,2,3,4,5,6.
    EXPECT_EQ(EntryDigits(), (Digits{1, 2, 3, 4, 5, 6}));
}

TEST_F(HobbsMeterTest, SetHobbsTimeWithACodeAsksForItFromZeros)
{
    Settings.HobbsCode = 2468;
    // Digits 4 and 5 are prefilled with 7 to show that the code entry zeroes only the first four.
    std::fill(std::begin(UiState.EntryDigits), std::end(UiState.EntryDigits), 7);
    SelectRow(SetHobbsTimeRow);
    EXPECT_EQ(UiState.CurrentScreen, HobbsCodeScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(EntryDigits(), (Digits{0, 0, 0, 0, 7, 7}));
}

TEST_F(HobbsMeterTest, SetMaintTimeLoadsThreeHourDigits)
{
    // The hours go into the first three digits, and the last three keep their old 9s. For example,
    // 42 loads as 0,4,2.
    const std::pair<uint32_t, Digits> cases[] = {
        {42, {0, 4, 2, 9, 9, 9}}, {7, {0, 0, 7, 9, 9, 9}}, {999, {9, 9, 9, 9, 9, 9}}, {0, {0, 0, 0, 9, 9, 9}}};
    for (const auto &[hours, digits] : cases) {
        std::fill(std::begin(UiState.EntryDigits), std::end(UiState.EntryDigits), 9);
        FlightTimers.MaintenanceHours = hours;
        SelectRow(SetMaintTimeRow);
        EXPECT_EQ(UiState.CurrentScreen, MaintenanceTimeScreen);
        EXPECT_EQ(UiState.CursorLine, 0);
        EXPECT_EQ(EntryDigits(), digits) << hours;
    }
}

TEST_F(HobbsMeterTest, HobbsCodeRowAsksForTheCurrentCode)
{
    std::fill(std::begin(UiState.EntryDigits), std::end(UiState.EntryDigits), 3);
    SelectRow(HobbsCodeRow);
    EXPECT_EQ(UiState.CurrentScreen, CurrentCodeScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(EntryDigits(), (Digits{0, 0, 0, 0, 3, 3}));
}

TEST_F(HobbsMeterTest, HobbsTimeLoadsWithLeadingZeros)
{
    const std::pair<std::pair<uint32_t, uint8_t>, Digits> cases[] = {
        {{7, 5}, {0, 0, 0, 7, 0, 5}},
        {{0, 0}, {0, 0, 0, 0, 0, 0}},
        {{9999, 99}, {9, 9, 9, 9, 9, 9}},
        {{10000, 17}, {9, 9, 9, 9, 1, 7}},  // four digits cannot hold 10000
    };
    for (const auto &[time, digits] : cases) {
        FlightTimers.HobbsHours = time.first;
        FlightTimers.HobbsMinutes = time.second;
        SelectRow(SetHobbsTimeRow);
        EXPECT_EQ(EntryDigits(), digits) << time.first << ":" << int{time.second};
    }
}

// --- Digit entry ---

TEST_F(HobbsMeterTest, DigitsGoRoundBothWays)
{
    struct Case {
        ScreenHandler screen;
        uint8_t fraction;
        uint8_t digit;
        uint8_t start;
        KeyEvent key;
        uint8_t expected;
    };
    // Digits wrap both ways (9 to 0, 0 to 9), and Left raises while Right lowers. Digit 4, the
    // first minutes digit, has a top of 5 in minutes and 9 in hundredths. A 7 left over from
    // hundredths goes to 0 on a raise and to 6 on a lower.
    const Case cases[] = {
        {CurrentCodeScreen, 0, 0, 9, KeyKnobCw, 0},    {CurrentCodeScreen, 0, 3, 0, KeyKnobCcw, 9},
        {NewCodeScreen, 0, 2, 4, KeyLeft, 5},          {ConfirmCodeScreen, 0, 1, 4, KeyRight, 3},
        {HobbsCodeScreen, 0, 3, 9, KeyLeft, 0},        {HobbsTimeScreen, 0, 0, 0, KeyRight, 9},
        {HobbsTimeScreen, 0, 3, 9, KeyKnobCw, 0},      {HobbsTimeScreen, 0, 5, 9, KeyKnobCw, 0},
        {HobbsTimeScreen, 1, 5, 0, KeyKnobCcw, 9},     {MaintenanceTimeScreen, 0, 2, 9, KeyKnobCw, 0},
        {MaintenanceTimeScreen, 0, 0, 0, KeyRight, 9},
        // The first minutes digit: 5 at most in minutes, 9 in hundredths.
        {HobbsTimeScreen, 0, 4, 5, KeyKnobCw, 0},      {HobbsTimeScreen, 1, 4, 5, KeyKnobCw, 6},
        {HobbsTimeScreen, 1, 4, 9, KeyLeft, 0},        {HobbsTimeScreen, 0, 4, 0, KeyKnobCcw, 5},
        {HobbsTimeScreen, 1, 4, 0, KeyRight, 9},       {HobbsTimeScreen, 0, 4, 4, KeyKnobCw, 5},
        {HobbsTimeScreen, 0, 4, 7, KeyKnobCw, 0},      {HobbsTimeScreen, 0, 4, 7, KeyKnobCcw, 6},
    };
    for (const Case &c : cases) {
        Settings.HobbsFraction = c.fraction;
        Open(c.screen);
        UiState.CursorLine = c.digit;
        UiState.EntryDigits[c.digit] = c.start;
        Key(c.key);
        EXPECT_EQ(UiState.EntryDigits[c.digit], c.expected)
            << ScreenName(c.screen) << " digit " << int{c.digit} << " from " << int{c.start} << " key " << int{c.key};
        EXPECT_EQ(UiState.CursorLine, c.digit);
        EXPECT_EQ(UiState.CurrentScreen, c.screen);
        // The key is consumed whichever screen handled it.
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

TEST_F(HobbsMeterTest, SelectMovesRightUntilTheLastDigitCompletes)
{
    const std::pair<ScreenHandler, uint8_t> screens[] = {
        {HobbsCodeScreen, 4}, {CurrentCodeScreen, 4}, {NewCodeScreen, 4},
        {ConfirmCodeScreen, 4}, {HobbsTimeScreen, 6}, {MaintenanceTimeScreen, 3}};
    for (const auto &[screen, digits] : screens) {
        Open(screen);
        // Each Select moves one digit right, and the Select on the last digit completes the entry
        // and leaves the screen. Code screens have 4 digits, the Hobbs time 6 and the maintenance
        // hours 3.
        for (uint8_t digit = 1; digit < digits; ++digit) {
            Key(KeySelect);
            EXPECT_EQ(UiState.CursorLine, digit) << ScreenName(screen);
            EXPECT_EQ(UiState.CurrentScreen, screen);
        }
        Key(KeySelect);
        EXPECT_NE(UiState.CurrentScreen, screen) << ScreenName(screen) << " did not complete";
    }
}

TEST_F(HobbsMeterTest, NoKeyLeavesAnEntryOrGoesBack)
{
    Open(CurrentCodeScreen);
    Key(KeySelect);
    // None of these keys leave an entry screen or move its cursor, including the unknown code 9.
    for (KeyEvent key : {KeyNone, KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight, KeyEvent{9}}) {
        Key(key);
        EXPECT_EQ(UiState.CurrentScreen, CurrentCodeScreen);
        EXPECT_EQ(UiState.CursorLine, 1);
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

// --- Completions ---

TEST_F(HobbsMeterTest, HobbsCodeMatchingOpensTheTime)
{
    Settings.HobbsCode = 3141;
    FlightTimers.HobbsHours = 812;
    FlightTimers.HobbsMinutes = 3;
    SelectRow(SetHobbsTimeRow);
    EnterCode(3141);
    EXPECT_EQ(UiState.CurrentScreen, HobbsTimeScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.Editing, 0);
    // Once the code matches, the time loads: 812:03 becomes 0,8,1,2,0,3.
    EXPECT_EQ(EntryDigits(), (Digits{0, 8, 1, 2, 0, 3}));
}

TEST_F(HobbsMeterTest, HobbsCodeRefusesAnyOtherCodeAndTheServiceCode)
{
    Settings.HobbsCode = 3141;
    // A service code with its first field set to 1 is configured. It still does not open the Hobbs
    // time, as the third code shows.
    ServiceOverrideCode = {1, 2718};
    for (uint32_t code : {3140u, 0u, 2718u}) {
        SelectRow(SetHobbsTimeRow);
        EnterCode(code);
        EXPECT_EQ(UiState.CurrentScreen, IncorrectCodeMessage) << code;
        EXPECT_EQ(UiState.ReturnScreen, HobbsMeterScreen);
        EXPECT_EQ(UiState.CursorLine, SetHobbsTimeRow);
        EXPECT_EQ(EntryDigits()[0] + EntryDigits()[1] + EntryDigits()[2] + EntryDigits()[3], 0)
            << "a refused code is not kept";
        // Any key leaves the message and returns to the list on the same row.
        Key(KeyRight);
        EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
        EXPECT_EQ(UiState.CursorLine, SetHobbsTimeRow);
    }
    EXPECT_EQ(Settings.HobbsCode, 3141u);
}

TEST_F(HobbsMeterTest, CurrentCodeAcceptsTheStoredCodeOrAConfiguredServiceCode)
{
    struct Case {
        const char *what;
        uint32_t stored;
        ServiceOverrideRecord service;
        uint32_t entered;
        bool accepted;
    };
    // A code is accepted if it matches the stored code, or matches the service code when the
    // service code is configured. With no code stored (0), 0000 is accepted even without a service
    // code.
    const Case cases[] = {
        {"stored code", 3141, {1, 2718}, 3141, true},
        {"service code", 3141, {1, 2718}, 2718, true},
        {"service code 0000", 3141, {1, 0}, 0, true},
        {"no code set, 0000", 0, {0, 0}, 0, true},
        {"service code 9999", 0, {1, 9999}, 9999, true},
        {"neither", 3141, {1, 2718}, 2717, false},
        {"an unconfigured service code", 3141, {0, 2718}, 2718, false},
        {"an unconfigured 0000 with a code set", 3141, {0, 0}, 0, false},
    };
    for (const Case &c : cases) {
        Settings.HobbsCode = c.stored;
        ServiceOverrideCode = c.service;
        SelectRow(HobbsCodeRow);
        EnterCode(c.entered);
        if (c.accepted) {
            EXPECT_EQ(UiState.CurrentScreen, NewCodeScreen) << c.what;
            EXPECT_EQ(UiState.CursorLine, 0) << c.what;
        } else {
            EXPECT_EQ(UiState.CurrentScreen, IncorrectCodeMessage) << c.what;
            EXPECT_EQ(UiState.ReturnScreen, HobbsMeterScreen) << c.what;
            EXPECT_EQ(UiState.CursorLine, HobbsCodeRow) << c.what;
        }
        // The four code digits are zeroed whether or not the code is accepted, and the check never
        // changes the stored code.
        EXPECT_EQ(EntryDigits()[0] + EntryDigits()[1] + EntryDigits()[2] + EntryDigits()[3], 0) << c.what;
        EXPECT_EQ(Settings.HobbsCode, c.stored) << c.what;
    }
}

TEST_F(HobbsMeterTest, ANewCodeIsStoredOnlyWhenConfirmed)
{
    Settings.HobbsCode = 1111;
    SelectRow(HobbsCodeRow);
    EnterCode(1111);
    // 1111 unlocks the change, and 4096 becomes the candidate on the confirm screen. Confirming
    // 4097 then fails, so the code is left unchanged.
    EnterCode(4096);
    EXPECT_EQ(UiState.CurrentScreen, ConfirmCodeScreen);
    EXPECT_EQ(UiState.NewCodeCandidate, 4096u);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(EntryDigits()[0] + EntryDigits()[1] + EntryDigits()[2] + EntryDigits()[3], 0);

    EnterCode(4097);
    EXPECT_EQ(UiState.CurrentScreen, IncorrectCodeMessage);
    EXPECT_EQ(UiState.ReturnScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, HobbsCodeRow);
    EXPECT_EQ(Settings.HobbsCode, 1111u);
    EXPECT_EQ(UiState.NewCodeCandidate, 4096u) << "the candidate outlives the procedure";

    // The first Select leaves the message, and the second selects HOBBS CODE, where the cursor was
    // returned.
    Key(KeySelect);
    Key(KeySelect);  // HOBBS CODE again
    EnterCode(1111);
    EnterCode(4096);
    EnterCode(4096);
    EXPECT_EQ(UiState.CurrentScreen, CodeChangedMessage);
    EXPECT_EQ(UiState.ReturnScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, HobbsCodeRow);
    EXPECT_EQ(Settings.HobbsCode, 4096u);
    Key(KeyKnobCcw);
    EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, HobbsCodeRow);
}

TEST_F(HobbsMeterTest, CodeZeroRemovesTheCode)
{
    Settings.HobbsCode = 1111;
    SelectRow(HobbsCodeRow);
    EnterCode(1111);
    // Confirming a new code of 0 removes the code, so SET HOBBS TIME then goes straight to the
    // time.
    EnterCode(0);
    EnterCode(0);
    EXPECT_EQ(UiState.CurrentScreen, CodeChangedMessage);
    EXPECT_EQ(Settings.HobbsCode, 0u);
    SelectRow(SetHobbsTimeRow);
    EXPECT_EQ(UiState.CurrentScreen, HobbsTimeScreen);
}

TEST_F(HobbsMeterTest, HobbsTimeStoresWhatTheDigitsSay)
{
    struct Case {
        uint8_t fraction;
        Digits digits;
        uint32_t hours;
        uint8_t minutes;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6}, 1234, 56},
        {1, {0, 0, 4, 2, 7, 5}, 42, 75},  // hundredths: up to 99
        {0, {0, 0, 0, 0, 0, 0}, 0, 0},
        {1, {9, 9, 9, 9, 9, 9}, 9999, 99},
    };
    for (const Case &c : cases) {
        FlightTimers.HobbsHours = 5;
        FlightTimers.HobbsMinutes = 10;
        FlightTimers.HobbsSeconds = 37;
        Settings.HobbsFraction = c.fraction;
        Open(HobbsTimeScreen);
        std::copy(c.digits.begin(), c.digits.end(), UiState.EntryDigits);
        // The digits were copied in rather than keyed, so EntryChanged must be set. Otherwise the
        // completion would keep the running time instead of the digits.
        UiState.EntryChanged = 1;  // as the user keyed them in
        Panel.events.clear();
        SelectTimes(6);
        EXPECT_EQ(FlightTimers.HobbsHours, c.hours);
        EXPECT_EQ(FlightTimers.HobbsMinutes, c.minutes);
        EXPECT_EQ(FlightTimers.HobbsSeconds, 37) << "seconds run on untouched";
        EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
        EXPECT_EQ(UiState.CursorLine, SetHobbsTimeRow);
        EXPECT_EQ(UiState.Editing, 0);
        // The completion runs the Hobbs hook exactly once.
        EXPECT_EQ(Panel.events, std::vector<std::string>{"HobbsHook"});
    }
}

TEST_F(HobbsMeterTest, TenThousandHoursSurviveAnUnchangedEntry)
{
    // 10000 hours load as 9999, but a completion with no digit changed keeps 10000.
    FlightTimers.HobbsHours = 10000;
    FlightTimers.HobbsMinutes = 42;
    SelectRow(SetHobbsTimeRow);
    Panel.events.clear();
    SelectTimes(6);
    EXPECT_EQ(FlightTimers.HobbsHours, 10000u);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 42);
    EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, SetHobbsTimeRow);
    EXPECT_EQ(Panel.Count("HobbsHook"), 1);

    // A digit changed: the digits are what is stored.
    SelectRow(SetHobbsTimeRow);
    // Five Selects reach the last digit, where a raise turns minutes 42 into 43. The hours are
    // then stored from the digits as 9999.
    SelectTimes(5);
    Key(KeyKnobCw);
    Key(KeySelect);
    EXPECT_EQ(FlightTimers.HobbsHours, 9999u);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 43);
}

// The Hobbs time runs on while its screen is open. A completion without a
// changed digit keeps the time as it now stands, even where the digits show
// it no longer (a minute counted since, or 10000 hours shown as 9999).
TEST_F(HobbsMeterTest, AnUnchangedEntryKeepsTheTimeAsItRanOn)
{
    struct Case {
        uint32_t hours;
        uint8_t minutes;
        uint8_t seconds;
        uint32_t hoursAfter;
        uint8_t minutesAfter;
    };
    // At seconds 59, one counted second carries a minute and possibly an hour. 9999:59 reaches
    // 10000:00, and at 10000 the minutes keep counting.
    const Case cases[] = {
        {10000, 42, 59, 10000, 43},  // the minutes go on counting at the limit
        {10000, 59, 59, 10000, 0},
        {9999, 59, 59, 10000, 0},    // the hour that reaches the limit
        {1234, 59, 59, 1235, 0},
        {1234, 56, 10, 1234, 56},    // no minute counted: the time as it stood
    };
    for (const Case &c : cases) {
        FlightTimers.HobbsHours = c.hours;
        FlightTimers.HobbsMinutes = c.minutes;
        FlightTimers.HobbsSeconds = c.seconds;
        SelectRow(SetHobbsTimeRow);
        ASSERT_EQ(UiState.CurrentScreen, HobbsTimeScreen);
        // Three Selects stop partway through the entry, and then one second of running time
        // passes.
        SelectTimes(3);

        Settings.HobbsRpm = 1000;
        // Readings.Rpm equal to Settings.HobbsRpm makes OncePerSecondStep count Hobbs time.
        Readings.Rpm = 1000;  // at HobbsRpm: the Hobbs time runs
        OncePerSecondStep();
        EXPECT_EQ(FlightTimers.HobbsHours, c.hoursAfter) << c.hours << ":" << int{c.minutes};
        EXPECT_EQ(FlightTimers.HobbsMinutes, c.minutesAfter) << c.hours << ":" << int{c.minutes};

        SelectTimes(3);
        EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
        EXPECT_EQ(FlightTimers.HobbsHours, c.hoursAfter) << c.hours << ":" << int{c.minutes};
        EXPECT_EQ(FlightTimers.HobbsMinutes, c.minutesAfter) << c.hours << ":" << int{c.minutes};
    }

    // A digit stepped and stepped back is a change: the digits are stored.
    FlightTimers.HobbsHours = 10000;
    FlightTimers.HobbsMinutes = 42;
    SelectRow(SetHobbsTimeRow);
    // Stepping up and back down leaves the digit as it was but still marks the entry changed, so
    // 9999:42 is stored.
    Key(KeyKnobCw);
    Key(KeyKnobCcw);
    SelectTimes(6);
    EXPECT_EQ(FlightTimers.HobbsHours, 9999u);
    EXPECT_EQ(FlightTimers.HobbsMinutes, 42);
}

// The maintenance countdown runs on while its screen is open: a completion
// without a changed digit keeps it as it now stands, not as it was loaded.
TEST_F(HobbsMeterTest, AnUnchangedMaintenanceEntryKeepsTheCountdownAsItRanOn)
{
    FlightTimers.MaintenanceHours = 10;
    FlightTimers.MaintenanceMinutes = 0;
    // The carried Hobbs minute also counts the maintenance time down, from 10:00 to 9:59.
    FlightTimers.HobbsSeconds = 59;
    SelectRow(SetMaintTimeRow);
    ASSERT_EQ(UiState.CurrentScreen, MaintenanceTimeScreen);
    Settings.HobbsRpm = 1000;
    Readings.Rpm = 1000;  // a Hobbs minute is counted, and the countdown with it
    OncePerSecondStep();
    ASSERT_EQ(FlightTimers.MaintenanceHours, 9u);
    ASSERT_EQ(FlightTimers.MaintenanceMinutes, 59);

    SelectTimes(3);
    EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
    EXPECT_EQ(FlightTimers.MaintenanceHours, 9u);
    EXPECT_EQ(FlightTimers.MaintenanceMinutes, 59);
}

TEST_F(HobbsMeterTest, MaintenanceTimeStoresTheHours)
{
    FlightTimers.MaintenanceHours = 120;
    FlightTimers.MaintenanceMinutes = 25;
    SelectRow(SetMaintTimeRow);
    Panel.events.clear();
    SelectTimes(3);
    EXPECT_EQ(FlightTimers.MaintenanceHours, 120u);
    EXPECT_EQ(FlightTimers.MaintenanceMinutes, 25) << "no digit changed";
    EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen);
    EXPECT_EQ(UiState.CursorLine, SetMaintTimeRow);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_EQ(Panel.events, std::vector<std::string>{"HobbsHook"});

    SelectRow(SetMaintTimeRow);
    // The cursor moves to digit 1 (the 2 of 120), and Right lowers it to 1, which clears the
    // maintenance minutes at once. Left raises it back to 2. A raise on the last digit then turns
    // 120 into 121, stored when Select completes.
    Key(KeySelect);
    Key(KeyRight);
    EXPECT_EQ(FlightTimers.MaintenanceMinutes, 0) << "cleared at once, before anything is stored";
    EXPECT_EQ(FlightTimers.MaintenanceHours, 120u);
    Key(KeyLeft);  // back to 2: the minutes stay cleared
    Key(KeySelect);
    Key(KeyKnobCw);
    Key(KeySelect);
    EXPECT_EQ(FlightTimers.MaintenanceHours, 121u);
    EXPECT_EQ(FlightTimers.MaintenanceMinutes, 0);
}

TEST_F(HobbsMeterTest, MessagesGoBackOnAnyKey)
{
    // Both messages go back to ReturnScreen on any of the five keys but stay open on KeyNone.
    for (ScreenHandler message : {IncorrectCodeMessage, CodeChangedMessage}) {
        for (KeyEvent key : {KeySelect, KeyKnobCw, KeyKnobCcw, KeyLeft, KeyRight}) {
            UiState.ReturnScreen = HobbsMeterScreen;
            UiState.CurrentScreen = message;
            UiState.CursorLine = HobbsCodeRow;
            Key(key);
            EXPECT_EQ(UiState.CurrentScreen, HobbsMeterScreen) << ScreenName(message) << " key " << int{key};
            EXPECT_EQ(UiState.CursorLine, HobbsCodeRow);
        }
        UiState.CurrentScreen = message;
        Key(KeyNone);
        EXPECT_EQ(UiState.CurrentScreen, message);
    }
}

// --- Drawing of the entry screens and messages ---

struct Heading {
    // Text, y position and double-height flag, passed to DrawTextCentered.
    const char *text;
    uint8_t y;
    uint8_t doubleHeight;
};

// Where a screen draws its digits: one x per digit, all on digitY. The size of digitX is the digit
// count.
struct EntryLayout {
    ScreenHandler screen;
    std::vector<Heading> headings;
    std::vector<uint8_t> digitX;
    uint8_t digitY;
};

// The four code screens differ only in their first heading. Their digits sit 10 pixels apart.
const EntryLayout CodeLayouts[] = {
    {HobbsCodeScreen, {{"ENTER HOBBS", 5, 1}, {"CODE", 25, 1}}, {45, 55, 65, 75}, 48},
    {CurrentCodeScreen, {{"ENTER CURRENT", 5, 1}, {"CODE", 25, 1}}, {45, 55, 65, 75}, 48},
    {NewCodeScreen, {{"ENTER NEW", 5, 1}, {"CODE", 25, 1}}, {45, 55, 65, 75}, 48},
    {ConfirmCodeScreen, {{"CONFIRM NEW", 5, 1}, {"CODE", 25, 1}}, {45, 55, 65, 75}, 48},
};

// The gap between x 62 and x 76 leaves room for the separator, drawn at x 69.
const EntryLayout HobbsTimeLayout{
    HobbsTimeScreen,
    {{"USE { } OR ~", 0, 0}, {"TO ADJUST THE", 10, 0}, {"HOBBS TIME", 20, 0}},
    {35, 44, 53, 62, 76, 85},
    40};

const EntryLayout MaintenanceTimeLayout{
    MaintenanceTimeScreen,
    {{"USE { } OR ~", 0, 0}, {"TO ADJUST THE", 10, 0}, {"MAINTENANCE", 20, 0}, {"TIME", 30, 0}},
    {25, 34, 43},
    44};

// The whole frame: the headings, each digit with the one under entry inverse,
// and whatever the screen adds.
template <typename Extra>
void ExpectEntryScreen(const EntryLayout &layout, uint8_t cursor, Extra extra)
{
    // Screens with fewer digits use only the leading ones.
    const Digits digits{3, 1, 4, 1, 5, 9};
    std::copy(digits.begin(), digits.end(), UiState.EntryDigits);
    UiState.CurrentScreen = layout.screen;
    UiState.CursorLine = cursor;
    UiState.PendingKey = KeyNone;
    ClearFrame();
    // The screen is run directly with no key pending, so it only draws.
    layout.screen();
    const bool drawn = ShowsDrawing(0, 0, 128, 64, [&] {
        for (const Heading &h : layout.headings) {
            DrawTextCentered(64, h.y, h.text, h.doubleHeight, 0);
        }
        for (size_t i = 0; i < layout.digitX.size(); ++i) {
            const char text[2] = {static_cast<char>('0' + digits[i]), '\0'};
            // Only the digit under the cursor is drawn inverse.
            DrawText(layout.digitX[i], layout.digitY, text, 1, i == cursor ? 1 : 0);
        }
        extra();
    });
    EXPECT_TRUE(drawn) << ScreenName(layout.screen) << " with digit " << int{cursor} << " under entry";
}

TEST_F(HobbsMeterTest, CodeScreensShowHeadingsAndFourDigits)
{
    for (const EntryLayout &layout : CodeLayouts) {
        for (uint8_t cursor = 0; cursor < 4; ++cursor) {
            ExpectEntryScreen(layout, cursor, [] {});
        }
    }
}

TEST_F(HobbsMeterTest, HobbsTimeScreenShowsItsSeparatorByFraction)
{
    for (uint8_t fraction : {0, 1}) {
        Settings.HobbsFraction = fraction;
        for (uint8_t cursor = 0; cursor < 6; ++cursor) {
            ExpectEntryScreen(HobbsTimeLayout, cursor,
                              [fraction] { DrawText(69, 40, fraction == 1 ? "." : ":", 1, 0); });
        }
    }
}

TEST_F(HobbsMeterTest, MaintenanceTimeScreenShowsHours)
{
    for (uint8_t cursor = 0; cursor < 3; ++cursor) {
        ExpectEntryScreen(MaintenanceTimeLayout, cursor, [] { DrawText(65, 44, "Hours", 1, 0); });
    }
}

TEST_F(HobbsMeterTest, MessagesShowTheirTwoLines)
{
    const std::tuple<ScreenHandler, const char *, const char *> messages[] = {
        {IncorrectCodeMessage, "INCORRECT", "CODE"}, {CodeChangedMessage, "CODE", "CHANGED"}};
    for (const auto &[message, first, second] : messages) {
        UiState.CurrentScreen = message;
        // KeyNone draws the message without leaving it.
        Key(KeyNone);
        const bool drawn = ShowsDrawing(0, 0, 128, 64, [&] {
            DrawScreenTitle(" MESSAGE ");
            DrawIcon(5);
            DrawTextCentered(84, 16, first, 1, 0);
            DrawTextCentered(84, 38, second, 1, 0);
        });
        EXPECT_TRUE(drawn) << first << " " << second;
    }
}

}  // namespace
