/*
 * Tests the pressure setup menu: how it draws its rows (DONE plus eight settings) with scrolling
 * and inverse highlighting, how each key moves the cursor or changes the row being edited, and how
 * span and alarm values are limited per pressure unit. Press and Edit from SetupScreenTest run the
 * screen with a key, and each run clamps the values before it draws. A unit change converts
 * nothing but measures once and restarts the maxima. The last groups check ClampPressureSettings
 * on its own and the way in from and back to the main menu.
 */
#include "firmware/menus/pressure_setup.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/menus/main_menu.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

constexpr uint8_t SpanRow = 1;
constexpr uint8_t TopScaleRow = 2;
constexpr uint8_t LowSwitchRow = 3;
constexpr uint8_t LowValueRow = 4;
constexpr uint8_t HighSwitchRow = 5;
constexpr uint8_t HighValueRow = 6;
constexpr uint8_t FilterRow = 7;
constexpr uint8_t UnitRow = 8;

class PressureSetupTest : public SetupScreenTest {
protected:
    PressureSetupTest() : SetupScreenTest(PressureSetupScreen) {}


    // Span and the two alarm values are the only int32 rows, and any other row falls through to
    // the high alarm, so pass only SpanRow, LowValueRow or HighValueRow.
    static int32_t &ValueOf(uint8_t row)
    {
        return row == SpanRow ? Settings.PressureSpan
             : row == LowValueRow ? Settings.PressureLowAlarm
                                  : Settings.PressureHighAlarm;
    }
};

// --- drawing ------------------------------------------------------------------

TEST_F(PressureSetupTest, ShowsSevenRowsUnderTheTitleWithDoneSelected)
{
    // KeyNone runs one pass that only draws the defaults: span 2500, alarms 500 and 2000 both on,
    // top scale off.
    Press(KeyNone);

    // " PRESSURE SETUP " fills the width: its words from column 8 on, the
    // rules only three columns into the first cell and two into the last.
    EXPECT_TRUE(ShowsText(8, 0, "PRESSURE SETUP"));
    // With the cursor on 0, DONE is inverse on screen row 0, and the rows follow 8 pixels apart
    // from y 16.
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "SPAN: 2500"));
    EXPECT_TRUE(ShowsText(0, 24, "TOPSCALE: OFF"));
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: ON"));
    EXPECT_TRUE(ShowsText(0, 40, "LOW ALARM: 500"));
    EXPECT_TRUE(ShowsText(0, 48, "HIGH ALARM: ON"));
    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM: 2000"));
}

TEST_F(PressureSetupTest, ScrolledListLosesTheDoneRowAndKeepsTheCursorAtTheBottom)
{
    struct Case {
        uint8_t cursor;
        std::vector<const char *> rows;  // screen rows 0 to 6, y 8 to 56
    };
    // At FilterRow the list scrolls by one row so the cursor sits on the bottom line at y 56; at
    // UnitRow it scrolls by two.
    const Case cases[] = {
        {FilterRow,
         {"SPAN: 2500", "TOPSCALE: OFF", "LOW ALARM: ON", "LOW ALARM: 500", "HIGH ALARM: ON", "HIGH ALARM: 2000",
          "FILTER: FAST"}},
        {UnitRow,
         {"TOPSCALE: OFF", "LOW ALARM: ON", "LOW ALARM: 500", "HIGH ALARM: ON", "HIGH ALARM: 2000", "FILTER: FAST",
          "UNIT: mB"}},
    };
    for (const Case &c : cases) {
        UiState.CursorLine = c.cursor;
        Press(KeyNone);
        EXPECT_TRUE(ShowsText(8, 0, "PRESSURE SETUP")) << int{c.cursor};
        for (size_t row = 0; row < c.rows.size(); ++row) {
            const uint8_t y = static_cast<uint8_t>(8 + 8 * row);
            EXPECT_TRUE(ShowsText(0, y, c.rows[row], row == 6 ? 1 : 0)) << int{c.cursor} << " " << c.rows[row];
        }
    }

    // Back on the sixth row the list is whole again, DONE on top.
    Press(KeyKnobCcw);
    Press(KeyKnobCcw);
    Press(KeyNone);  // a pass draws before it takes its key
    EXPECT_EQ(UiState.CursorLine, HighValueRow);
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***"));
    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM: 2000", 1));
}

TEST_F(PressureSetupTest, EditedValueAloneIsInverse)
{
    UiState.CursorLine = LowValueRow;
    UiState.Editing = 1;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 40, "LOW ALARM: ", 0));
    // The value starts at x 88, after the 11 characters of "LOW ALARM: " at 8 pixels each.
    EXPECT_TRUE(ShowsText(88, 40, "500", 1));
}

TEST_F(PressureSetupTest, EachUnitHasItsLimitsAndPrintsThemInItsOwnWay)
{
    struct Case {
        uint8_t unit;
        const char *name;
        int32_t min;
        int32_t max;
        const char *minText;
        const char *maxText;
    };
    const Case cases[] = {
        {0, "mB", 250, 2500, "250", "2500"},      {1, "bar", 25, 250, "0.25", "2.50"},
        {2, "PSI", 36, 362, "3.6", "36.2"},       {3, "kg/cm2", 25, 254, "0.25", "2.54"},
        {4, "\"Hg", 73, 738, "7.3", "73.8"},      {5, "mmHg", 187, 1875, "187", "1875"},
        {6, "KPA", 25, 250, "25", "250"},         {7, "atm", 24, 254, "0.24", "2.54"},
    };
    for (const Case &c : cases) {
        const std::string unit = c.name;
        // Limits are indexed by unit, and the printed text places the decimal point per unit: bar
        // 250 prints as 2.50 and PSI 362 as 36.2.
        EXPECT_EQ(PressureSettingLimits[c.unit].Min, c.min) << unit;
        EXPECT_EQ(PressureSettingLimits[c.unit].Max, c.max) << unit;

        // Far outside on either side: the pass clamps before it draws.
        Settings.PressureUnit = c.unit;
        // A span far above and a low alarm far below the limits end at the maximum and the
        // minimum; the high alarm starts at the maximum.
        Settings.PressureSpan = 100000;
        Settings.PressureLowAlarm = -100000;
        Settings.PressureHighAlarm = c.max;
        UiState.CursorLine = 0;
        Press(KeyNone);
        EXPECT_EQ(Settings.PressureSpan, c.max) << unit;
        EXPECT_EQ(Settings.PressureLowAlarm, c.min) << unit;
        EXPECT_TRUE(ShowsText(0, 16, ("SPAN: " + std::string(c.maxText)).c_str())) << unit;
        EXPECT_TRUE(ShowsText(0, 40, ("LOW ALARM: " + std::string(c.minText)).c_str())) << unit;
        EXPECT_TRUE(ShowsText(0, 56, ("HIGH ALARM: " + std::string(c.maxText)).c_str())) << unit;

        // The unit row shows only once the list has scrolled to it, at the bottom and inverse.
        UiState.CursorLine = UnitRow;
        Press(KeyNone);
        EXPECT_TRUE(ShowsText(0, 56, ("UNIT: " + unit).c_str(), 1)) << unit;
    }
}

TEST_F(PressureSetupTest, SwitchesFiltersAndUnitsShowTheirNames)
{
    Settings.PressureTopScale = 1;
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureFilter = PressureFilterSlow;
    UiState.CursorLine = FilterRow;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 8, "SPAN: 2500"));
    EXPECT_TRUE(ShowsText(0, 16, "TOPSCALE: ON"));
    EXPECT_TRUE(ShowsText(0, 24, "LOW ALARM: OFF"));
    EXPECT_TRUE(ShowsText(0, 56, "FILTER: SLOW", 1));

    Settings.PressureFilter = PressureFilterNone;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 56, "FILTER: NONE", 1));
}

// --- values -------------------------------------------------------------------

TEST_F(PressureSetupTest, ValuesStepByAdjustStepAndWrapOnTheSteppedValue)
{
    struct Case {
        const char *what;
        uint8_t unit;
        uint8_t row;
        uint8_t adjustStep;
        KeyEvent key;
        int32_t start;
        int32_t expected;
    };
    // The step applies first, and the result wraps to the other limit only when it leaves the
    // range: 2495 + 10 = 2505 is past 2500 and wraps to 250, while 2490 + 10 = 2500 stays. Knob CW
    // and Left raise the value; knob CCW and Right lower it.
    const Case cases[] = {
        {"2495 up by 10 in mB", 0, SpanRow, 10, KeyKnobCw, 2495, 250},
        {"2490 up by 10 in mB", 0, SpanRow, 10, KeyLeft, 2490, 2500},
        {"260 down by 10 in mB", 0, LowValueRow, 10, KeyKnobCcw, 260, 250},
        {"255 down by 10 in mB", 0, LowValueRow, 10, KeyRight, 255, 2500},
        {"SPAN 250 down by 1 in mB", 0, SpanRow, 1, KeyKnobCcw, 250, 2500},
        {"2500 up by 1 in mB", 0, HighValueRow, 1, KeyKnobCw, 2500, 250},
        {"1000 up by 1 in mB", 0, HighValueRow, 1, KeyLeft, 1000, 1001},
        {"1000 down by 10 in mB", 0, HighValueRow, 10, KeyRight, 1000, 990},
        {"250 up by 1 in bar", 1, SpanRow, 1, KeyKnobCw, 250, 25},
        {"25 down by 1 in bar", 1, LowValueRow, 1, KeyKnobCcw, 25, 250},
        {"241 up by 10 in bar", 1, HighValueRow, 10, KeyKnobCw, 241, 25},
        {"362 up by 1 in PSI", 2, SpanRow, 1, KeyKnobCw, 362, 36},
        {"45 down by 10 in PSI", 2, SpanRow, 10, KeyKnobCcw, 45, 362},
        {"254 up by 1 in kg/cm2", 3, HighValueRow, 1, KeyLeft, 254, 25},
        {"73 down by 1 in \"Hg", 4, LowValueRow, 1, KeyRight, 73, 738},
        {"728 up by 10 in \"Hg", 4, SpanRow, 10, KeyKnobCw, 728, 738},
        {"1870 up by 10 in mmHg", 5, SpanRow, 10, KeyKnobCw, 1870, 187},
        {"240 up by 10 in KPA", 6, SpanRow, 10, KeyKnobCw, 240, 250},
        {"30 down by 10 in atm", 7, LowValueRow, 10, KeyKnobCcw, 30, 254},
        {"254 up by 1 in atm", 7, HighValueRow, 1, KeyKnobCw, 254, 24},
    };
    for (const Case &c : cases) {
        Settings.PressureUnit = c.unit;
        int32_t &field = ValueOf(c.row);
        field = c.start;
        UiState.AdjustStep = c.adjustStep;
        Edit(c.row, c.key);
        EXPECT_EQ(field, c.expected) << c.what;
        // Keys used while editing never move the cursor off the row.
        EXPECT_EQ(UiState.CursorLine, c.row) << c.what;
    }
}

TEST_F(PressureSetupTest, SwitchesToggleOnEveryAdjustingKey)
{
    struct Case {
        uint8_t row;
        uint8_t *flag;
    };
    const Case cases[] = {
        {TopScaleRow, &Settings.PressureTopScale},
        {LowSwitchRow, &Settings.PressureLowAlarmOn},
        {HighSwitchRow, &Settings.PressureHighAlarmOn},
    };
    for (const Case &c : cases) {
        const uint8_t start = *c.flag;
        uint8_t expected = start;
        // Each of the four adjusting keys flips the switch, whatever its direction.
        for (KeyEvent key : {KeyKnobCw, KeyLeft, KeyKnobCcw, KeyRight}) {
            Edit(c.row, key);
            expected = expected == 1 ? 0 : 1;
            EXPECT_EQ(*c.flag, expected) << int{c.row} << " key " << int{key};
        }
    }
    EXPECT_TRUE(Panel.events.empty());  // only the unit restarts the maxima
}

TEST_F(PressureSetupTest, FilterAndUnitStepRoundTheirNames)
{
    struct Case {
        const char *what;
        uint8_t row;
        uint8_t adjustStep;
        KeyEvent key;
        uint8_t start;
        uint8_t expected;
    };
    // Filter (0 to 2) and unit (0 to 7) step by one whatever AdjustStep is, and wrap at both ends.
    const Case cases[] = {
        {"filter NONE up", FilterRow, 1, KeyKnobCw, 0, 1},
        {"filter FAST up", FilterRow, 10, KeyLeft, 1, 2},
        {"filter SLOW up", FilterRow, 1, KeyKnobCw, 2, 0},
        {"filter NONE down", FilterRow, 1, KeyKnobCcw, 0, 2},
        {"filter SLOW down", FilterRow, 10, KeyRight, 2, 1},
        {"unit 0 down", UnitRow, 1, KeyKnobCcw, 0, 7},
        {"unit 7 up", UnitRow, 1, KeyKnobCw, 7, 0},
        {"unit 3 up by 10", UnitRow, 10, KeyLeft, 3, 4},
        {"unit 5 down", UnitRow, 1, KeyRight, 5, 4},
    };
    for (const Case &c : cases) {
        uint8_t &field = c.row == FilterRow ? Settings.PressureFilter : Settings.PressureUnit;
        field = c.start;
        UiState.AdjustStep = c.adjustStep;
        Edit(c.row, c.key);
        EXPECT_EQ(field, c.expected) << c.what;
    }
}

// --- unit change --------------------------------------------------------------

TEST_F(PressureSetupTest, UnitChangeConvertsNothingAndTheNextPassClampsBeforeDrawing)
{
    // Stepping from 0 to 1 (mB to bar) keeps the stored numbers; only the next pass clamps them to
    // the bar limits of 25 to 250, so 2500, 500 and 2000 all become 250.
    Edit(UnitRow, KeyKnobCw);
    EXPECT_EQ(Settings.PressureUnit, 1);
    EXPECT_EQ(Settings.PressureSpan, 2500);
    EXPECT_EQ(Settings.PressureLowAlarm, 500);
    EXPECT_EQ(Settings.PressureHighAlarm, 2000);

    UiState.CursorLine = 0;
    UiState.Editing = 0;
    Press(KeyNone);
    EXPECT_EQ(Settings.PressureSpan, 250);
    EXPECT_EQ(Settings.PressureLowAlarm, 250);
    EXPECT_EQ(Settings.PressureHighAlarm, 250);
    EXPECT_TRUE(ShowsText(0, 16, "SPAN: 2.50"));
    EXPECT_TRUE(ShowsText(0, 40, "LOW ALARM: 2.50"));
    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM: 2.50"));

    // Back in millibar 250 is the minimum: the old values are gone.
    Edit(UnitRow, KeyKnobCcw);
    UiState.CursorLine = 0;
    UiState.Editing = 0;
    Press(KeyNone);
    EXPECT_EQ(Settings.PressureUnit, 0);
    EXPECT_EQ(Settings.PressureSpan, 250);
    EXPECT_TRUE(ShowsText(0, 16, "SPAN: 250"));
    EXPECT_TRUE(ShowsText(0, 40, "LOW ALARM: 250"));
    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM: 250"));
}

TEST_F(PressureSetupTest, AtmShowsASpanOf2500As254)
{
    // CCW from unit 0 wraps to 7 (atm), and the next pass clamps the 2500 span to the atm maximum
    // of 254.
    Edit(UnitRow, KeyKnobCcw);
    EXPECT_EQ(Settings.PressureUnit, 7);
    UiState.CursorLine = 0;
    UiState.Editing = 0;
    Press(KeyNone);
    EXPECT_EQ(Settings.PressureSpan, 254);
    EXPECT_TRUE(ShowsText(0, 16, "SPAN: 2.54"));
}

TEST_F(PressureSetupTest, UnitChangeMeasuresOnceThenRestartsTheMaxima)
{
    // FAST from an empty accumulator: one update gives 506 mbar, a second
    // would give 760. A reset before the update would leave the old maximum.
    SimulatedInputs.PressureAdcInput = 1472;
    Settings.PressureFilter = PressureFilterFast;
    Readings.PressureFilterState = 0;
    Readings.Pressure = 1013;
    Readings.PressureMax = 1200;
    Readings.Rpm = 2400;
    Readings.RpmMax = 3000;

    // In bar the 506 mbar measured reads as 50, and both maxima restart from the current readings,
    // RPM included; the only event is one ExtremesResetHook.
    Edit(UnitRow, KeyKnobCw);

    EXPECT_EQ(Readings.PressureMbar, 506u);
    EXPECT_EQ(Readings.Pressure, 50);
    EXPECT_EQ(Readings.PressureMax, 50);
    EXPECT_EQ(Readings.RpmMax, 2400u);
    EXPECT_EQ(Panel.events, std::vector<std::string>{"ExtremesResetHook"});
}

TEST_F(PressureSetupTest, EveryUnitStepRunsTheUnitChangeActions)
{
    for (KeyEvent key : {KeyKnobCw, KeyLeft, KeyKnobCcw, KeyRight}) {
        Edit(UnitRow, key);
    }
    // Each of the four keys on the unit row counts as a unit change.
    EXPECT_EQ(Panel.Count("ExtremesResetHook"), 4);
}

// --- clamping -----------------------------------------------------------------

TEST(ClampPressureSettings, LowersToTheMaximumAndRaisesToTheMinimumEachValueAlone)
{
    struct Case {
        const char *what;
        uint8_t unit;
        int32_t span, low, high;
        int32_t expectedSpan, expectedLow, expectedHigh;
    };
    // Each value is checked against its unit's limits on its own and moved to the limit it
    // crossed; low is not ordered against high, so in "low above" the low alarm ends at 2500 over
    // a high alarm of 2000. Unit 9 gets the millibar limits: 3000 drops to 2500 and 100 rises to
    // 250.
    const Case cases[] = {
        {"all within", 0, 250, 1000, 2500, 250, 1000, 2500},
        {"span above", 0, 2501, 500, 2000, 2500, 500, 2000},
        {"low above", 0, 2500, 2501, 2000, 2500, 2500, 2000},
        {"high above", 0, 2500, 500, 2501, 2500, 500, 2500},
        {"span below", 0, 249, 500, 2000, 250, 500, 2000},
        {"low below", 0, 2500, 249, 2000, 2500, 250, 2000},
        {"high below", 0, 2500, 500, 249, 2500, 500, 250},
        {"negative and extreme, compared signed", 0, -1, INT32_MIN, INT32_MAX, 250, 250, 2500},
        {"mB values in bar", 1, 2500, 500, 2000, 250, 250, 250},
        {"bar values in mB", 0, 250, 25, 100, 250, 250, 250},
        {"atm bounds", 7, 23, 24, 255, 24, 24, 254},
        {"mmHg bounds", 5, 1876, 186, 1000, 1875, 187, 1000},
        {"a unit outside the table keeps millibar limits", 9, 100, 3000, 1013, 250, 2500, 1013},
    };
    for (const Case &c : cases) {
        Settings.PressureUnit = c.unit;
        Settings.PressureSpan = c.span;
        Settings.PressureLowAlarm = c.low;
        Settings.PressureHighAlarm = c.high;
        ClampPressureSettings();
        EXPECT_EQ(Settings.PressureSpan, c.expectedSpan) << c.what;
        EXPECT_EQ(Settings.PressureLowAlarm, c.expectedLow) << c.what;
        EXPECT_EQ(Settings.PressureHighAlarm, c.expectedHigh) << c.what;
    }
}

// --- keys ---------------------------------------------------------------------

TEST_F(PressureSetupTest, LeftMovesUpUnlessEditingWhereItRaises)
{
    UiState.CursorLine = LowSwitchRow;
    // Outside editing, Left moves the cursor up a row; while editing it adds the step, so 500
    // becomes 501.
    Press(KeyLeft);
    EXPECT_EQ(UiState.CursorLine, TopScaleRow);

    Edit(LowValueRow, KeyLeft);
    EXPECT_EQ(UiState.CursorLine, LowValueRow);
    EXPECT_EQ(Settings.PressureLowAlarm, 501);
}

TEST_F(PressureSetupTest, CursorRunsFromDoneToUnitAndStopsAtBothEnds)
{
    // Ten steps from DONE would go past row 8, but the cursor stops there, and on the way back it
    // stops at 0.
    for (int step = 0; step < 10; ++step) {
        Press(step % 2 == 0 ? KeyKnobCw : KeyRight);
    }
    EXPECT_EQ(UiState.CursorLine, UnitRow);
    for (int step = 0; step < 10; ++step) {
        Press(step % 2 == 0 ? KeyKnobCcw : KeyLeft);
    }
    EXPECT_EQ(UiState.CursorLine, 0);
}

TEST_F(PressureSetupTest, SelectEditsARowAndLeavesItAgain)
{
    UiState.CursorLine = SpanRow;
    // Select on a value row starts editing; Right then lowers the span by one instead of moving
    // the cursor.
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, SpanRow);
    EXPECT_EQ(Settings.PressureSpan, 2499);
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(PressureSetupTest, MainMenuItemFiveOpensItOnDone)
{
    // Entering from the main menu resets the cursor and editing, even with Editing left at 1.
    UiState.CurrentScreen = MainMenuScreen;
    UiState.CursorLine = MenuItemPressureSetup;
    UiState.Editing = 1;
    UiState.PendingKey = KeySelect;
    MainMenuScreen();
    EXPECT_EQ(UiState.CurrentScreen, PressureSetupScreen);
    EXPECT_EQ(UiState.CursorLine, 0);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(PressureSetupTest, DoneReturnsToTheMenuOnItsItem)
{
    // The cursor starts on DONE, so Select returns to the main menu with its cursor on the
    // pressure setup item and the key consumed.
    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, MenuItemPressureSetup);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

}  // namespace
