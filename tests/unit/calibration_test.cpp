/*
 * Tests the two calibration screens reached from the main menu: the ADC values screen, which shows
 * each converter's reading as it stands, and the calibrate screen, which edits the pressure and
 * temperature offsets beside their measured values. Every test starts with the Calibrate box
 * ticked, and each pass updates the pressure and temperature channels before running the screen
 * once with a key pending. What a pass drew is read back piece by piece from the frame. The main
 * menu's state and the panel's count of SettingsHook calls show where each screen hands control
 * back and whether the settings were saved.
 */
#include <gtest/gtest.h>

#include <string>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/measure/temperature.h"
#include "firmware/menus/main_menu.h"
#include "firmware/menus/menu_drawing.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

// The calibrate screen's editable rows; row 0 is the inverse DONE line, where every test's cursor
// starts.
constexpr uint8_t PressureOffsetRow = 1;
constexpr uint8_t TemperatureOffsetRow = 2;

// The calibration screens with the Calibrate box ticked; a pass runs the
// channels first, as the main loop does, so the screen shows this pass's values.
class CalibrationScreenTest : public SetupScreenTest {
protected:
    using SetupScreenTest::SetupScreenTest;

    // CalibrateMode is set after the base SetUp, since ResetInstrument in the base would otherwise
    // put it back to its starting value.
    void SetUp() override
    {
        SetupScreenTest::SetUp();
        UiState.CalibrateMode = 1;
    }

    // The channels must run first: a screen drawn before them would show the previous pass's
    // readings, and the filter tests count on one channel step per pass.
    void Pass(KeyEvent key = KeyNone) const
    {
        UpdatePressure();
        UpdateTemperature();
        Press(key);
    }
};

// The screen under test is handed to the base fixture, which Press uses for every pass.
class AdcValuesTest : public CalibrationScreenTest {
protected:
    AdcValuesTest() : CalibrationScreenTest(AdcValuesScreen) {}
};

class CalibrateTest : public CalibrationScreenTest {
protected:
    CalibrateTest() : CalibrationScreenTest(CalibrateScreen) {}
};

TEST_F(CalibrateTest, MainMenuItemsSevenAndEightOpenBothCalibrationScreensOnDone)
{
    struct Case {
        uint8_t item;
        ScreenHandler screen;
    };
    for (const Case &c : {Case{MenuItemAdcValues, AdcValuesScreen}, Case{MenuItemCalibrate, CalibrateScreen}}) {
        UiState.CurrentScreen = MainMenuScreen;
        UiState.CursorLine = c.item;
        UiState.PendingKey = KeySelect;
        MainMenuScreen();
        EXPECT_EQ(UiState.CurrentScreen, c.screen) << int{c.item};
        EXPECT_EQ(UiState.CursorLine, 0) << int{c.item};
    }
}

// --- ADC VALUES ---------------------------------------------------------------

TEST_F(AdcValuesTest, ShowsBothConvertersUnderAnInverseDone)
{
    // The ADC screen prints the raw converter counts, with no unit and no conversion.
    SimulatedInputs.PressureAdcInput = 1472;
    SimulatedInputs.TemperatureAdcInput = 2236;
    Pass();

    EXPECT_TRUE(ShowsText(24, 0, "ADC VALUES"));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    // The check spans the whole 128-pixel row, so anything left of an earlier, longer value would
    // fail it.
    EXPECT_TRUE(ShowsDrawing(0, 16, 128, 8, [] { DrawClippedText(0, 16, "PRESSURE: 1472", 0); }));
    EXPECT_TRUE(ShowsDrawing(0, 24, 128, 8, [] { DrawClippedText(0, 24, "TEMP: 2236", 0); }));
    EXPECT_TRUE(BlankArea(0, 32, 127, 63));

    // The next pass shows where the sliders have gone.
    SimulatedInputs.PressureAdcInput = 4096;
    SimulatedInputs.TemperatureAdcInput = 7;
    Pass();
    EXPECT_TRUE(ShowsText(0, 16, "PRESSURE: 4096"));
    EXPECT_TRUE(ShowsText(0, 24, "TEMP: 7"));
}

// KeyEvent{9} is not one of the named keys; every key is still consumed, so PendingKey is back at
// KeyNone after each pass.
TEST_F(AdcValuesTest, IgnoresEveryKeyButSelect)
{
    for (KeyEvent key : {KeyKnobCw, KeyRight, KeyKnobCcw, KeyLeft, KeyEvent{9}}) {
        Pass(key);
        EXPECT_EQ(UiState.CursorLine, 0) << int{key};
        EXPECT_EQ(UiState.Editing, 0) << int{key};
        EXPECT_EQ(UiState.PendingKey, KeyNone) << int{key};
    }
    Pass();
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));

    // Leaving puts the menu's cursor back on this screen's item; no SettingsHook is called, as
    // this screen changes no setting.
    Pass(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, MenuItemAdcValues);
    EXPECT_EQ(Panel.Count("SettingsHook"), 0);
}

// --- CALIBRATE ----------------------------------------------------------------

TEST_F(CalibrateTest, ShowsEachOffsetBesideItsMeasuredValue)
{
    // With no filter the pressure reaches its converted value in a single pass, so the first
    // screen already shows 1013mb for 1472.
    Settings.PressureFilter = PressureFilterNone;
    SimulatedInputs.PressureAdcInput = 1472;
    SimulatedInputs.TemperatureAdcInput = 2236;
    Settings.TemperatureCalOffset = -5;
    Pass();

    EXPECT_TRUE(ShowsText(28, 0, "CALIBRATE"));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "CAL: +0 1013mb"));
    EXPECT_TRUE(ShowsText(0, 24, "TEMP: -5 -5|C"));
    EXPECT_TRUE(BlankArea(0, 32, 127, 63));

    // The channels of the next pass see the new offset.
    Settings.PressureCalOffset = 10;
    Settings.TemperatureCalOffset = 20;
    Pass();
    EXPECT_TRUE(ShowsText(0, 16, "CAL: +10 1019mb"));
    EXPECT_TRUE(ShowsText(0, 24, "TEMP: +20 20|C"));

    Settings.PressureCalOffset = -50;
    UiState.CursorLine = PressureOffsetRow;
    UiState.Editing = 1;
    // While a row is edited only its value is inverse: "CAL: " is five 8-pixel cells, so the value
    // starts at column 40.
    Pass();
    EXPECT_TRUE(ShowsText(0, 16, "CAL: ", 0));
    EXPECT_TRUE(ShowsText(40, 16, "-50 982mb", 1));
}

TEST_F(CalibrateTest, ThroughAFilterTheValueMovesToItsNewLevelOverSeveralPasses)
{
    // Each filter starts from a zeroed filter state and gets 100 passes to settle on the reading
    // for 1472.
    for (uint8_t filter : {PressureFilterFast, PressureFilterSlow}) {
        Settings.PressureFilter = filter;
        Settings.PressureCalOffset = 0;
        Readings.PressureFilterState = 0;
        SimulatedInputs.PressureAdcInput = 1472;
        for (int pass = 0; pass < 100; ++pass) {
            Pass();
        }
        // Settled a millibar or so short of 1013, as the filters round down.
        uint32_t shown = Readings.PressureMbar;
        ASSERT_GE(shown, 1011u) << "filter " << int{filter};
        ASSERT_LE(shown, 1013u) << "filter " << int{filter};

        // Each pass shows the value its channel has reached, climbing to the
        // new level rather than jumping there.
        Settings.PressureCalOffset = 10;
        Pass();
        EXPECT_GT(Readings.PressureMbar, shown) << "filter " << int{filter};
        EXPECT_LT(Readings.PressureMbar, 1019u) << "filter " << int{filter};
        // The loop ends once 1019 is reached or after 100 passes; on the way the reading may only
        // rise, and never past 1019, and each pass's screen must show the value its channel holds.
        for (int pass = 0; pass < 100 && shown != 1019; ++pass) {
            EXPECT_GE(Readings.PressureMbar, shown) << "filter " << int{filter} << " pass " << pass;
            EXPECT_LE(Readings.PressureMbar, 1019u) << "filter " << int{filter} << " pass " << pass;
            shown = Readings.PressureMbar;
            const std::string text = "CAL: +10 " + std::to_string(shown) + "mb";
            EXPECT_TRUE(ShowsText(0, 16, text.c_str())) << text;
            Pass();
        }
        EXPECT_EQ(shown, 1019u) << "filter " << int{filter};
    }
}

TEST_F(CalibrateTest, TheCelsiusValueIsShownWhateverTheTemperatureUnit)
{
    // TemperatureUnit 1 differs from the default unit; the calibrate row still prints Celsius,
    // here 100 for an input of 3055.
    Settings.TemperatureUnit = 1;
    SimulatedInputs.TemperatureAdcInput = 3055;  // 100 degrees Celsius
    Pass();
    EXPECT_TRUE(ShowsText(0, 24, "TEMP: +0 100|C"));
}

// Each case: left and knob-clockwise raise an offset, right and knob-counter-clockwise lower it.
// An AdjustStep of 10 still moves by one. Pressure stops at -50 and +50, temperature at -20 and
// +20, so 49 goes up to 50 and -19 down to -20.
TEST_F(CalibrateTest, OffsetsStepByOneAndStopAtTheirEnds)
{
    struct Case {
        const char *what;
        uint8_t row;
        uint8_t adjustStep;
        KeyEvent key;
        int8_t start;
        int8_t expected;
    };
    const Case cases[] = {
        {"pressure up by the knob", PressureOffsetRow, 1, KeyKnobCw, 0, 1},
        {"pressure up by the left button", PressureOffsetRow, 1, KeyLeft, 0, 1},
        {"pressure down by the knob", PressureOffsetRow, 1, KeyKnobCcw, 0, -1},
        {"pressure down by the right button", PressureOffsetRow, 1, KeyRight, 0, -1},
        {"pressure up with KeyFast", PressureOffsetRow, 10, KeyKnobCw, 0, 1},
        {"pressure down with KeyFast", PressureOffsetRow, 10, KeyRight, 5, 4},
        {"pressure at +50", PressureOffsetRow, 1, KeyKnobCw, 50, 50},
        {"pressure at +50 by the left button", PressureOffsetRow, 1, KeyLeft, 50, 50},
        {"pressure at -50", PressureOffsetRow, 1, KeyKnobCcw, -50, -50},
        {"pressure at -50 by the right button", PressureOffsetRow, 1, KeyRight, -50, -50},
        {"pressure 49 up with KeyFast", PressureOffsetRow, 10, KeyKnobCw, 49, 50},
        {"pressure at +50 with KeyFast", PressureOffsetRow, 10, KeyLeft, 50, 50},
        {"pressure at -50 with KeyFast", PressureOffsetRow, 10, KeyKnobCcw, -50, -50},
        {"temperature up", TemperatureOffsetRow, 1, KeyKnobCw, 0, 1},
        {"temperature down", TemperatureOffsetRow, 1, KeyRight, 0, -1},
        {"temperature up with KeyFast", TemperatureOffsetRow, 10, KeyLeft, 3, 4},
        {"temperature at +20", TemperatureOffsetRow, 1, KeyKnobCw, 20, 20},
        {"temperature at -20", TemperatureOffsetRow, 1, KeyKnobCcw, -20, -20},
        {"temperature -19 down with KeyFast", TemperatureOffsetRow, 10, KeyRight, -19, -20},
        {"temperature at +20 with KeyFast", TemperatureOffsetRow, 10, KeyLeft, 20, 20},
        {"temperature at -20 with KeyFast", TemperatureOffsetRow, 10, KeyKnobCcw, -20, -20},
    };
    for (const Case &c : cases) {
        // The offset under test is picked by the row being edited, so one table covers both
        // settings.
        int8_t &offset = c.row == PressureOffsetRow ? Settings.PressureCalOffset : Settings.TemperatureCalOffset;
        offset = c.start;
        UiState.AdjustStep = c.adjustStep;
        UiState.CursorLine = c.row;
        UiState.Editing = 1;
        Pass(c.key);
        EXPECT_EQ(offset, c.expected) << c.what;
        EXPECT_EQ(UiState.CursorLine, c.row) << c.what;
    }
}

// Without editing, clockwise and right move the cursor down and counter-clockwise and left move it
// up, held between 0 and 2; KeyEvent{6} moves nothing. No offset changes in any case.
TEST_F(CalibrateTest, CursorKeysFollowTheirTable)
{
    struct Case {
        uint8_t from;
        KeyEvent key;
        uint8_t to;
    };
    const Case cases[] = {
        {0, KeyKnobCw, 1}, {0, KeyRight, 1}, {0, KeyKnobCcw, 0}, {0, KeyLeft, 0},
        {1, KeyKnobCw, 2}, {1, KeyRight, 2}, {1, KeyKnobCcw, 0}, {1, KeyLeft, 0},
        {2, KeyKnobCw, 2}, {2, KeyRight, 2}, {2, KeyKnobCcw, 1}, {2, KeyLeft, 1},
        {1, KeyEvent{6}, 1},
    };
    for (const Case &c : cases) {
        UiState.CursorLine = c.from;
        Pass(c.key);
        EXPECT_EQ(UiState.CursorLine, c.to) << int{c.from} << " key " << int{c.key};
        EXPECT_EQ(UiState.PendingKey, KeyNone);
        EXPECT_EQ(Settings.PressureCalOffset, 0);
        EXPECT_EQ(Settings.TemperatureCalOffset, 0);
    }
}

// Select toggles editing on the cursor's row, and the edit is not saved: SettingsHook is only
// called on Done.
TEST_F(CalibrateTest, SelectEditsAnOffsetAndLeavesItAgain)
{
    UiState.CursorLine = TemperatureOffsetRow;
    Pass(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    Pass(KeyKnobCcw);
    EXPECT_EQ(UiState.CursorLine, TemperatureOffsetRow);
    EXPECT_EQ(Settings.TemperatureCalOffset, -1);
    Pass(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_EQ(Panel.Count("SettingsHook"), 0);
}

// Done from row 0 returns the menu's cursor to the Calibrate item and calls SettingsHook exactly
// once, unlike the ADC values screen.
TEST_F(CalibrateTest, DoneReturnsToTheMenuOnItsItemAndKeepsTheSettings)
{
    Pass(KeySelect);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, MenuItemCalibrate);
    EXPECT_EQ(UiState.Editing, 0);
    EXPECT_EQ(Panel.Count("SettingsHook"), 1);
}

}  // namespace
