/*
 * Drives the RPM setup screen through the SetupScreenTest fixture and checks both the settings it
 * changes and what it draws. Get and Set map each list row to its field in Settings, so one table
 * of cases can reach every row. Labels and RowY give where each row's label and value land on a
 * 128-pixel-wide screen of 8-pixel text lines. The later tests cover scrolling, the cursor limits,
 * hiding the rows when the RPM display is off, and edit mode. They also cover the DONE line, which
 * applies the new pulses-per-revolution timing and returns to the main menu.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/screen_title.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/rpm.h"
#include "firmware/measure/settings.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/recording_panel.h"
#include "tests/support/screen_checks.h"
#include "tests/support/setup_screen_test.h"

namespace {

// Row 0 is the DONE line, so the setting rows start at 1; these numbers are the CursorLine values
// the screen uses.
constexpr uint8_t DisplayRow = 1;
constexpr uint8_t PercentRow = 2;
constexpr uint8_t SpanRow = 3;
constexpr uint8_t LowSwitchRow = 4;
constexpr uint8_t LowValueRow = 5;
constexpr uint8_t HighSwitchRow = 6;
// Its label has no trailing space, so a five-digit value still fits the 16-cell line, as
// AFiveDigitHighAlarmFillsTheWholeLine checks.
constexpr uint8_t HighValueRow = 7;
constexpr uint8_t PulsesRow = 8;
constexpr uint8_t MethodRow = 9;
constexpr uint8_t FilterRow = 10;

// The labels as the list draws them, indexed by row.
constexpr const char *Labels[] = {
    "",           "RPM DISPLAY: ", "DISPLAY: ", "RPM SPAN: ", "LOW ALARM: ", "LOW ALARM: ",
    "HIGH ALARM: ", "HIGH ALARM:", "PULSE/REV: ", "PULSE: ",   "FILTER: ",
};

// The setting a row changes, read and written as a wide number.
int64_t Get(uint8_t row)
{
    // Row 0, or any other row that holds no setting, gives -1, a value no case expects.
    const SettingsRecord &s = Settings;
    switch (row) {
    case DisplayRow: return s.RpmDisplay;
    case PercentRow: return s.RpmPercent;
    case SpanRow: return s.RpmSpan;
    case LowSwitchRow: return s.RpmLowAlarmOn;
    case LowValueRow: return s.RpmLowAlarm;
    case HighSwitchRow: return s.RpmHighAlarmOn;
    case HighValueRow: return s.RpmHighAlarm;
    case PulsesRow: return s.PulsesPerRev;
    case MethodRow: return s.RpmMeasureMode;
    case FilterRow: return s.RpmFilter;
    default: return -1;
    }
}

// Narrows the value to the width of that row's field; rows without a setting are ignored.
void Set(uint8_t row, int64_t value)
{
    SettingsRecord &s = Settings;
    switch (row) {
    case DisplayRow: s.RpmDisplay = static_cast<uint8_t>(value); break;
    case PercentRow: s.RpmPercent = static_cast<uint8_t>(value); break;
    case SpanRow: s.RpmSpan = static_cast<uint32_t>(value); break;
    case LowSwitchRow: s.RpmLowAlarmOn = static_cast<uint8_t>(value); break;
    case LowValueRow: s.RpmLowAlarm = static_cast<uint32_t>(value); break;
    case HighSwitchRow: s.RpmHighAlarmOn = static_cast<uint8_t>(value); break;
    case HighValueRow: s.RpmHighAlarm = static_cast<uint32_t>(value); break;
    case PulsesRow: s.PulsesPerRev = static_cast<uint32_t>(value); break;
    case MethodRow: s.RpmMeasureMode = static_cast<uint8_t>(value); break;
    case FilterRow: s.RpmFilter = static_cast<uint8_t>(value); break;
    default: break;
    }
}

// Where a row lies with the cursor on it: the bottom screen row from 7 on.
uint8_t RowY(uint8_t row)
{
    // Row 3 lands at y 32, and rows 7 to 10 all land at y 56, the last line, because the list
    // scrolls to keep the cursor there; y 0 is the title.
    const uint8_t screenRow = row >= 7 ? 6 : row;
    return static_cast<uint8_t>(8 * screenRow + 8);
}

// Points the shared setup-screen fixture at RpmSetupScreen, so Press and Edit send their keys to
// this screen.
class RpmSetupTest : public SetupScreenTest {
protected:
    RpmSetupTest() : SetupScreenTest(RpmSetupScreen) {}
};

TEST_F(RpmSetupTest, EveryValueRowStepsAndWrapsOnTheSteppedValue)
{
    // adjustStep is the UiState.AdjustStep in force when the key arrives, 1 for a plain step and
    // 10 for a fast one. expected is the raw setting after the key, and shown is its text on the
    // next redraw.
    struct Case {
        const char *what;
        uint8_t row;
        uint8_t adjustStep;
        KeyEvent key;
        int64_t start;
        int64_t expected;
        const char *shown;  // the value drawn on the next pass
    };
    // Values wrap to the far end instead of stopping. A span of 19950 raised lands on 500, not
    // 20050, and a low alarm of 150 lowered by 100 lands on 20000, while pulses of 11 lowered by
    // 10 reach the bottom value 1 exactly and stay. The filter stores 0 to 11 and draws them as
    // SPAN, 10 to 100 in tens, then OFF. Pulses are stored in tenths, so 61 draws as 6.1.
    const Case cases[] = {
        // The span moves by 100 whatever KeyFast says.
        {"span raised", SpanRow, 1, KeyKnobCw, 6000, 6100, "6100"},
        {"span raised, fast", SpanRow, 10, KeyLeft, 6000, 6100, "6100"},
        {"span lowered, fast", SpanRow, 10, KeyRight, 6000, 5900, "5900"},
        {"span 20000 raised", SpanRow, 1, KeyKnobCw, 20000, 500, "500"},
        {"span 20000 raised, fast", SpanRow, 10, KeyKnobCw, 20000, 500, "500"},
        {"span 500 lowered", SpanRow, 1, KeyKnobCcw, 500, 20000, "20000"},
        {"span 500 lowered, fast", SpanRow, 10, KeyRight, 500, 20000, "20000"},
        {"span 19950 raised", SpanRow, 1, KeyKnobCw, 19950, 500, "500"},
        // The alarms move by ten times AdjustStep.
        {"low alarm raised", LowValueRow, 1, KeyKnobCw, 600, 610, "610"},
        {"low alarm raised, fast", LowValueRow, 10, KeyLeft, 600, 700, "700"},
        {"low alarm lowered", LowValueRow, 1, KeyRight, 600, 590, "590"},
        {"low alarm lowered, fast", LowValueRow, 10, KeyKnobCcw, 600, 500, "500"},
        {"low alarm 100 lowered", LowValueRow, 1, KeyKnobCcw, 100, 20000, "20000"},
        {"low alarm 100 lowered, fast", LowValueRow, 10, KeyRight, 100, 20000, "20000"},
        {"low alarm 150 lowered, fast", LowValueRow, 10, KeyKnobCcw, 150, 20000, "20000"},
        {"low alarm 19990 raised", LowValueRow, 1, KeyKnobCw, 19990, 20000, "20000"},
        {"low alarm 20000 raised", LowValueRow, 1, KeyKnobCw, 20000, 100, "100"},
        {"low alarm 19950 raised, fast", LowValueRow, 10, KeyKnobCw, 19950, 100, "100"},
        {"low alarm 19900 raised, fast", LowValueRow, 10, KeyLeft, 19900, 20000, "20000"},
        {"high alarm raised, fast", HighValueRow, 10, KeyKnobCw, 5000, 5100, "5100"},
        {"high alarm 19990 raised", HighValueRow, 1, KeyLeft, 19990, 20000, "20000"},
        {"high alarm 20000 raised", HighValueRow, 1, KeyKnobCw, 20000, 100, "100"},
        {"high alarm 19950 raised, fast", HighValueRow, 10, KeyKnobCw, 19950, 100, "100"},
        {"high alarm 100 lowered", HighValueRow, 1, KeyRight, 100, 20000, "20000"},
        {"high alarm 190 lowered, fast", HighValueRow, 10, KeyKnobCcw, 190, 20000, "20000"},
        // Pulses per revolution are tenths, moved by AdjustStep.
        {"pulses raised", PulsesRow, 1, KeyKnobCw, 60, 61, "6.1"},
        {"pulses raised, fast", PulsesRow, 10, KeyLeft, 60, 70, "7.0"},
        {"pulses lowered", PulsesRow, 1, KeyRight, 60, 59, "5.9"},
        {"pulses 1 lowered", PulsesRow, 1, KeyKnobCcw, 1, 5000, "500.0"},
        {"pulses 5000 raised", PulsesRow, 1, KeyKnobCw, 5000, 1, "0.1"},
        {"pulses 4995 raised, fast", PulsesRow, 10, KeyKnobCw, 4995, 1, "0.1"},
        {"pulses 5 lowered, fast", PulsesRow, 10, KeyRight, 5, 5000, "500.0"},
        {"pulses 11 lowered, fast", PulsesRow, 10, KeyKnobCcw, 11, 1, "0.1"},
        // The filter steps one name at a time round its twelve names.
        {"filter 100 raised", FilterRow, 1, KeyKnobCw, 10, 11, "OFF"},
        {"filter OFF raised", FilterRow, 1, KeyLeft, 11, 0, "SPAN"},
        {"filter SPAN lowered", FilterRow, 1, KeyKnobCcw, 0, 11, "OFF"},
        {"filter SPAN raised, fast", FilterRow, 10, KeyKnobCw, 0, 1, "10"},
        {"filter 50 lowered, fast", FilterRow, 10, KeyRight, 5, 4, "40"},
        // The switches flip on any of the four keys.
        {"display off", DisplayRow, 1, KeyKnobCw, 1, 0, "OFF"},
        {"display on", DisplayRow, 10, KeyRight, 0, 1, "ON"},
        {"percent", PercentRow, 1, KeyLeft, 0, 1, "PERCENT"},
        {"rpm", PercentRow, 1, KeyKnobCcw, 1, 0, "RPM"},
        {"low alarm on", LowSwitchRow, 1, KeyRight, 0, 1, "ON"},
        {"high alarm off", HighSwitchRow, 10, KeyKnobCw, 1, 0, "OFF"},
        {"time", MethodRow, 1, KeyKnobCw, 0, 1, "TIME"},
        {"pulse", MethodRow, 1, KeyKnobCcw, 1, 0, "PULSE"},
    };
    // Each case starts from the defaults, so no earlier case's value or step carries over.
    for (const Case &c : cases) {
        LoadDefaultSettings();
        Set(c.row, c.start);
        UiState.AdjustStep = c.adjustStep;
        // Afterwards the cursor must still be on the row: while editing, keys change the value
        // instead of moving the cursor.
        Edit(c.row, c.key);
        EXPECT_EQ(Get(c.row), c.expected) << c.what;
        EXPECT_EQ(UiState.CursorLine, c.row) << c.what;

        // KeyNone only triggers a redraw, so the checks below see the screen as drawn after the
        // change.
        Press(KeyNone);
        // Cells are 8 pixels wide, so the value starts straight after its label; for "LOW ALARM: "
        // (11 characters) that is x 88.
        const uint8_t valueX = static_cast<uint8_t>(8 * std::strlen(Labels[c.row]));
        EXPECT_TRUE(ShowsText(0, RowY(c.row), Labels[c.row])) << c.what;
        // The trailing 1 asks for inverse drawing; while editing only the value is highlighted,
        // not the label.
        EXPECT_TRUE(ShowsText(valueX, RowY(c.row), c.shown, 1)) << c.what;
    }
}

TEST_F(RpmSetupTest, ShowsTheTopOfTheListUnderTheTitle)
{
    // With the cursor on DONE the list starts at the top. The title fills y 0, the highlighted
    // DONE line sits at y 8, and rows 1 to 6 follow at y 16 to 56.
    Press(KeyNone);

    EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" RPM SETUP "); }));
    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***", 1));
    EXPECT_TRUE(ShowsText(0, 16, "RPM DISPLAY: ON"));
    EXPECT_TRUE(ShowsText(0, 24, "DISPLAY: RPM"));
    EXPECT_TRUE(ShowsText(0, 32, "RPM SPAN: 6000"));
    EXPECT_TRUE(ShowsText(0, 40, "LOW ALARM: OFF"));
    EXPECT_TRUE(ShowsText(0, 48, "LOW ALARM: 600"));
    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM: ON"));
}

TEST_F(RpmSetupTest, PercentDisplayNamesTheSpanAsTheHundredPercentMark)
{
    // Percent display relabels the span row as the 100% mark, and the number shown is still the
    // span.
    Settings.RpmPercent = 1;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(0, 24, "DISPLAY: PERCENT"));
    EXPECT_TRUE(ShowsText(0, 32, "100% RPM: 6000"));
}

TEST_F(RpmSetupTest, ScrolledToTheFilterShowsLowAlarmToFilterWithoutDone)
{
    // With the cursor on row 10 the list scrolls so rows 4 to 10 fill y 8 to 56 and DONE drops
    // out. Only the cursor row is drawn inverse.
    UiState.CursorLine = FilterRow;
    Press(KeyNone);

    EXPECT_TRUE(ShowsDrawing(0, 0, 128, 8, [] { DrawScreenTitle(" RPM SETUP "); }));
    EXPECT_TRUE(ShowsText(0, 8, "LOW ALARM: OFF"));
    EXPECT_TRUE(ShowsText(0, 16, "LOW ALARM: 600"));
    EXPECT_TRUE(ShowsText(0, 24, "HIGH ALARM: ON"));
    EXPECT_TRUE(ShowsText(0, 32, "HIGH ALARM:5000"));
    EXPECT_TRUE(ShowsText(0, 40, "PULSE/REV: 6.0"));
    EXPECT_TRUE(ShowsText(0, 48, "PULSE: PULSE"));
    EXPECT_TRUE(ShowsText(0, 56, "FILTER: SPAN", 1));
}

TEST_F(RpmSetupTest, AFiveDigitHighAlarmFillsTheWholeLine)
{
    // 20000 is the top of the alarm range, the widest value the row must hold.
    Settings.RpmHighAlarm = 20000;
    UiState.CursorLine = HighValueRow;
    Press(KeyNone);

    EXPECT_TRUE(ShowsText(0, 56, "HIGH ALARM:20000", 1));  // 16 cells, columns 0 to 127
}

TEST_F(RpmSetupTest, WithRpmDisplayOffOnlyTheSwitchRemains)
{
    // With the display off, the rows below the switch are not drawn and the cursor cannot pass the
    // switch. Knob clockwise and Right, which move down elsewhere, leave it on row 1, while Left
    // moves it up to DONE.
    Settings.RpmDisplay = 0;
    UiState.CursorLine = DisplayRow;
    Press(KeyNone);

    EXPECT_TRUE(ShowsTextCentred(64, 8, "*** DONE ***"));
    EXPECT_TRUE(ShowsText(0, 16, "RPM DISPLAY: OFF", 1));
    EXPECT_TRUE(BlankArea(0, 24, 127, 63));

    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, DisplayRow);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, DisplayRow);
    Press(KeyLeft);
    EXPECT_EQ(UiState.CursorLine, 0);
}

TEST_F(RpmSetupTest, CursorStopsAtTheFilterAndAtDone)
{
    // Row 10 is the last row and row 0 the first; moving past either end leaves the cursor where
    // it is instead of wrapping.
    UiState.CursorLine = FilterRow;
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, FilterRow);
    UiState.CursorLine = 0;
    Press(KeyKnobCcw);
    EXPECT_EQ(UiState.CursorLine, 0);
    Press(KeyRight);
    EXPECT_EQ(UiState.CursorLine, 1);
}

TEST_F(RpmSetupTest, SwitchingRpmDisplayOffWhileEditingHidesTheRowsAtOnceAndKeepsTheirValues)
{
    Settings.RpmSpan = 8000;
    Settings.PulsesPerRev = 20;
    Settings.RpmFilter = 7;
    UiState.CursorLine = DisplayRow;
    // ASSERT, because every later step relies on edit mode being on.
    Press(KeySelect);
    ASSERT_EQ(UiState.Editing, 1);

    // In edit mode the knob turns the switch off. The next redraw blanks every lower row at once
    // while editing continues on the switch, with OFF drawn inverse at x 104, after the
    // 13-character label.
    Press(KeyKnobCw);
    EXPECT_EQ(Settings.RpmDisplay, 0);
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 16, "RPM DISPLAY: ", 0));
    EXPECT_TRUE(ShowsText(104, 16, "OFF", 1));
    EXPECT_TRUE(BlankArea(0, 24, 127, 63));
    EXPECT_EQ(UiState.CursorLine, DisplayRow);
    EXPECT_EQ(UiState.Editing, 1);

    // Turning it back on shows the span with its value kept, and the other hidden settings are
    // untouched.
    Press(KeyKnobCcw);
    EXPECT_EQ(Settings.RpmDisplay, 1);
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 32, "RPM SPAN: 8000"));
    EXPECT_EQ(Settings.PulsesPerRev, 20u);
    EXPECT_EQ(Settings.RpmFilter, 7);
}

TEST_F(RpmSetupTest, SelectEditsARowAndSelectAgainEndsIt)
{
    // Select toggles edit mode. While editing, the knob raises the pulses from 60 to 61 (6.1) and
    // leaves the cursor alone; after the second Select the same key moves the cursor down a row.
    UiState.CursorLine = PulsesRow;
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 1);
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, PulsesRow);
    EXPECT_EQ(Settings.PulsesPerRev, 61u);
    Press(KeyNone);
    EXPECT_TRUE(ShowsText(0, 56, "PULSE/REV: ", 0));  // only the value stays inverse
    EXPECT_TRUE(ShowsText(88, 56, "6.1", 1));
    Press(KeySelect);
    EXPECT_EQ(UiState.Editing, 0);
    Press(KeyKnobCw);
    EXPECT_EQ(UiState.CursorLine, MethodRow);
}

TEST_F(RpmSetupTest, NewPulsesPerRevReachThePeriodTimingOnlyByDone)
{
    // The constant fits (6000 ÷ PulsesPerRev) × 3125 with the division truncated, so the default
    // 60 gives 100 × 3125. Editing the pulses from 11 to 10 leaves it stale, and only Select on
    // DONE recomputes it, to 600 × 3125.
    ComputeRpmPeriodConstant();
    ASSERT_EQ(Readings.RpmPeriodConstant, 100u * 3125);
    Settings.PulsesPerRev = 11;
    Edit(PulsesRow, KeyKnobCcw);
    EXPECT_EQ(Settings.PulsesPerRev, 10u);
    EXPECT_EQ(Readings.RpmPeriodConstant, 100u * 3125);

    // Leaves edit mode and moves to DONE directly, so the next Select acts on the DONE line.
    UiState.Editing = 0;
    UiState.CursorLine = 0;
    Press(KeySelect);
    EXPECT_EQ(Readings.RpmPeriodConstant, 600u * 3125);
    EXPECT_EQ(UiState.CurrentScreen, MainMenuScreen);
    EXPECT_EQ(UiState.CursorLine, 4);
    EXPECT_EQ(UiState.Editing, 0);
}

TEST_F(RpmSetupTest, UnknownKeysAreDroppedWithoutEffect)
{
    UiState.CursorLine = SpanRow;
    UiState.Editing = 1;
    // 9 is not one of the known keys. Even in edit mode on the span row it changes nothing, and
    // the pending key is cleared.
    Press(9);
    EXPECT_EQ(Settings.RpmSpan, 6000u);
    EXPECT_EQ(UiState.CursorLine, SpanRow);
    EXPECT_EQ(UiState.PendingKey, KeyNone);
}

}  // namespace
