/*
 * Drives the temperature setup screen through the SetupScreenTest fixture, using Press for single
 * key events and Edit to change one row, then reads Settings, Readings and the frame. The screen's
 * rows are DONE at 0, the unit at 1, the low alarm switch and value at 2 and 3, and the high alarm
 * switch and value at 4 and 5. The tests cover the layout, wrapping of the alarm values within
 * each unit's range, the unit change remeasuring and restarting the maxima, and cursor and
 * edit-mode movement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

// These are cursor lines, not pixel rows; row 0 is the DONE item.
constexpr uint8_t UnitRow = 1;
constexpr uint8_t LowValueRow = 3;
constexpr uint8_t HighValueRow = 5;

class TemperatureSetupTest : public SetupScreenTest {
protected:
    TemperatureSetupTest() : SetupScreenTest(TemperatureSetupScreen) {}
};

TEST_F(TemperatureSetupTest, ShowsItsFiveRowsUnderTheTitle)
{
    // A key that changes nothing is enough to draw the screen with the defaults.
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(24, 0, "TEMP SETUP"));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "TEMP UNIT: |C"));
    EXPECT_TRUE(ShowsText(0, 24, "LOW ALARM: ON"));
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: 0"));
    EXPECT_TRUE(ShowsText(0, 40, "HIGH ALARM: ON"));
    EXPECT_TRUE(ShowsText(0, 48, "HIGH ALARM: 100"));
    // The last pixel row band, from y 56 down, stays blank.
    EXPECT_TRUE(BlankArea(0, 56, 127, 63));
}

TEST_F(TemperatureSetupTest, ShowsFahrenheitSwitchedOffAlarmsAndNegativeValues)
{
    Settings.TemperatureUnit = 1;
    Settings.TemperatureLowAlarmOn = 0;
    Settings.TemperatureLowAlarm = -99;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(0, 16, "TEMP UNIT: |F"));
    EXPECT_TRUE(ShowsText(0, 24, "LOW ALARM: OFF"));
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: -99"));
}

TEST_F(TemperatureSetupTest, AlarmValuesWrapAtTheLimitsOfTheUnit)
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
    // In Celsius the values run from -99 to 150; in Fahrenheit they run from -99 to 302. Passing
    // either end wraps to the other end, even with a step of 10: 145 + 10 gives -99, while 140 +
    // 10 lands exactly on 150 and is kept. KnobCw and Left raise the value; KnobCcw and Right
    // lower it.
    const Case cases[] = {
        {"150 C raised", 0, HighValueRow, 1, KeyKnobCw, 150, -99},
        {"-99 lowered in C", 0, LowValueRow, 1, KeyKnobCcw, -99, 150},
        {"-99 lowered in F", 1, LowValueRow, 1, KeyRight, -99, 302},
        {"302 F raised", 1, HighValueRow, 1, KeyLeft, 302, -99},
        {"150 F raised", 1, HighValueRow, 1, KeyKnobCw, 150, 151},
        {"145 C raised by 10", 0, HighValueRow, 10, KeyKnobCw, 145, -99},
        {"-95 C lowered by 10", 0, LowValueRow, 10, KeyKnobCcw, -95, 150},
        {"140 C raised by 10", 0, HighValueRow, 10, KeyKnobCw, 140, 150},
        {"250 kept in C lowered", 0, HighValueRow, 1, KeyKnobCcw, 250, 249},
        {"250 kept in C raised", 0, HighValueRow, 1, KeyKnobCw, 250, -99},
    };
    for (const Case &c : cases) {
        Settings.TemperatureUnit = c.unit;
        // This is a reference to the setting the row edits, so the check reads the value after the
        // edit.
        int32_t &field = c.row == LowValueRow ? Settings.TemperatureLowAlarm : Settings.TemperatureHighAlarm;
        field = c.start;
        UiState.AdjustStep = c.adjustStep;
        Edit(c.row, c.key);
        EXPECT_EQ(field, c.expected) << c.what;
    }
}

TEST_F(TemperatureSetupTest, ChangingTheUnitConvertsNoAlarmValue)
{
    Settings.TemperatureHighAlarm = 250;
    Settings.TemperatureUnit = 1;
    // Any unit key toggles the unit, here from Fahrenheit to Celsius. The stored limits keep their
    // numbers, even when 250 is outside the Celsius range.
    Edit(UnitRow, KeyKnobCw);
    EXPECT_EQ(Settings.TemperatureUnit, 0);
    EXPECT_EQ(Settings.TemperatureHighAlarm, 250);
    EXPECT_EQ(Settings.TemperatureLowAlarm, 0);

    // The test leaves edit mode before the redraw so that the row is drawn plainly.
    UiState.Editing = 0;
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 48, "HIGH ALARM: 250"));
}

TEST_F(TemperatureSetupTest, ChangingTheUnitMeasuresAgainThenRestartsTheMaxima)
{
    // After the unit changes to Fahrenheit the reading becomes 20 * 9 / 5 + 32 = 68. The maxima
    // restart from the current 1013 and 2400 through a single ExtremesResetHook.
    SimulatedInputs.TemperatureAdcInput = 2400;  // 20 degrees Celsius
    Readings.Pressure = 1013;
    Readings.PressureMax = 1500;
    Readings.Rpm = 2400;
    Readings.RpmMax = 3000;

    Edit(UnitRow, KeyKnobCcw);

    EXPECT_EQ(Settings.TemperatureUnit, 1);
    EXPECT_EQ(Readings.Temperature, 68);
    EXPECT_EQ(Readings.PressureMax, 1013);
    EXPECT_EQ(Readings.RpmMax, 2400u);
    EXPECT_EQ(Panel.events, std::vector<std::string>{"ExtremesResetHook"});
}

TEST_F(TemperatureSetupTest, AlarmSwitchesToggle)
{
    // The alarm switches toggle on Left, Right and the knob alike.
    Edit(2, KeyLeft);
    EXPECT_EQ(Settings.TemperatureLowAlarmOn, 0);
    Edit(4, KeyRight);
    EXPECT_EQ(Settings.TemperatureHighAlarmOn, 0);
    Edit(4, KeyKnobCw);
    EXPECT_EQ(Settings.TemperatureHighAlarmOn, 1);
    EXPECT_TRUE(Panel.events.empty());  // only the unit restarts the maxima
}

TEST_F(TemperatureSetupTest, SelectOnTheLowAlarmValueEditsIt)
{
    UiState.CursorLine = LowValueRow;
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    // While editing, Right lowers the value from 0 to -1 and the cursor stays on its row.
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, LowValueRow);
    EXPECT_EQ(Settings.TemperatureLowAlarm, -1);
    EXPECT_TRUE(ShowsText(0, 32, "LOW ALARM: ", 0));
    // The frame still shows the old 0, highlighted, because the screen is drawn before the key is
    // applied.
    EXPECT_TRUE(ShowsText(88, 32, "0", 1));  // drawn before the key
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);
    // Outside edit mode, Right moves the cursor down one row.
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 4);
}

TEST_F(TemperatureSetupTest, CursorStopsAtTheHighAlarmValue)
{
    UiState.CursorLine = HighValueRow;
    // The cursor does not move past the last row.
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, HighValueRow);
}

TEST_F(TemperatureSetupTest, DoneReturnsToTheMenuOnItsItem)
{
    // The cursor starts on DONE. Select returns to the main menu with the cursor on item 6.
    Press(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 6);
    EXPECT_EQ(UiState.Editing, 0);
}

}  // namespace
