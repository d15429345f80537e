/*
 * Checks the pressure pages pixel by pixel: each test draws the expected picture with the
 * low-level drawing calls and compares it with what the page draws over the same block.
 * BlockDrawnBy captures the block a function draws, so the page and its reference must set exactly
 * the same pixels there. The tests cover each unit's digits and caption, the whole default pages,
 * blinking in alarm, units outside the table, and which page the run-mode screen picks.
 */
#include "firmware/runmode/pressure_pages.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/huge_digits.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/runmode/bar_graphs.h"
#include "firmware/runmode/main_readout_page.h"
#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

namespace {

class PressurePagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        // 1013 mB with a maximum of 1500; FlashPhase 1 is the half in which blinking digits are
        // drawn, as the blink test shows.
        Readings.Pressure = 1013;
        Readings.PressureMax = 1500;
        UiState.FlashPhase = 1;
    }
};

// Expected layout for one unit: the reading as printed (four characters, right-aligned, with any
// decimal point) and where the vertical and horizontal pages put it and the caption.
struct UnitCase {
    uint8_t unit;
    int32_t pressure;
    const char *digits;
    uint8_t verticalX;     // digits at y 5
    const char *name;      // from unitLeft at y 40
    uint8_t unitLeft;
    uint8_t horizontalX;   // digits at y 3
    const char *upper;     // double height, centred on 110
    const char *lower;
};

// Digit strings with a point start further right than plain ones (42 against 35 on the vertical
// page, 11 against 5 on the horizontal page), and long names take a two-line caption.
const UnitCase UnitCases[] = {
    {0, 1013, "1013", 35, "mB", 105, 5, "mB", ""},
    {0, 5, "   5", 35, "mB", 105, 5, "mB", ""},
    {1, 101, "1.01", 42, "bar", 101, 11, "bar", ""},
    {2, 146, "14.6", 42, "PSI", 101, 11, "PSI", ""},
    {3, 103, "1.03", 42, "kg/cm2", 79, 9, "kg/", "cm2"},
    {4, 299, "29.9", 42, "\"Hg", 101, 11, "\"Hg", ""},
    {5, 759, " 759", 35, "mmHg", 97, 5, "mm", "HG"},
    {6, 101, " 101", 25, "KPA", 101, 2, "KPA", ""},
    {7, 99, "0.99", 42, "atm", 101, 11, "atm", ""},
};

// Above the graphs: the digits and the unit.
TEST_F(PressurePagesTest, EachUnitHasItsDigitsPlaceAndCaption)
{
    // Without alarm marks the vertical graph keeps to columns 0..37.
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureHighAlarmOn = 0;
    for (const UnitCase &c : UnitCases) {
        Settings.PressureUnit = c.unit;
        Readings.Pressure = c.pressure;
        // The reference is drawn alone and captured over the same block as the page, from x 24 to
        // the right edge.
        const Picture vertical = BlockDrawnBy(
            [&] {
                DrawHugeDigits(c.verticalX, 5, c.digits);
                DrawText(c.unitLeft, 40, c.name, 0, 0);
            },
            24, 5, LcdWidth - 24, 43);
        EXPECT_EQ(BlockDrawnBy(DrawPressurePageVertical, 24, 5, LcdWidth - 24, 43), vertical)
            << "unit " << int{c.unit};

        const Picture horizontal = BlockDrawnBy(
            [&] {
                DrawHugeDigits(c.horizontalX, 3, c.digits);
                // An empty lower string means a one-line caption at y 5; otherwise the two halves
                // go at y 2 and y 18, all centred on x 110.
                if (c.lower[0] == '\0') {
                    DrawTextCentered(110, 5, c.upper, 1, 0);
                } else {
                    DrawTextCentered(110, 2, c.upper, 1, 0);
                    DrawTextCentered(110, 18, c.lower, 1, 0);
                }
            },
            0, 0, LcdWidth, 36);
        EXPECT_EQ(BlockDrawnBy(DrawPressurePageHorizontal, 0, 0, LcdWidth, 36), horizontal)
            << "unit " << int{c.unit};
    }
}

TEST_F(PressurePagesTest, WholePagesWithTheDefaults)
{
    // The default page is caption, MAX line, graph and digits; compared over the whole screen,
    // nothing else may be set.
    const Picture vertical = BlockDrawnBy(
        [] {
            DrawText(105, 40, "mB", 0, 0);
            DrawText(46, 56, "MAX: 1500", 0, 0);
            DrawVerticalBarGraph();
            DrawHugeDigits(35, 5, "1013");
        },
        0, 0, LcdWidth, LcdHeight);
    EXPECT_EQ(BlockDrawnBy(DrawPressurePageVertical, 0, 0, LcdWidth, LcdHeight), vertical);

    const Picture horizontal = BlockDrawnBy(
        [] {
            DrawText(102, 5, "mB", 1, 0);
            DrawText(28, 36, "MAX: 1500", 0, 0);
            DrawHorizontalBarGraph();
            DrawHugeDigits(5, 3, "1013");
        },
        0, 0, LcdWidth, LcdHeight);
    EXPECT_EQ(BlockDrawnBy(DrawPressurePageHorizontal, 0, 0, LcdWidth, LcdHeight), horizontal);
}

struct Area {
    int left, top, width, height;
};

// Names a page, the block its digits occupy and how to draw them, and the caption and MAX blocks,
// which drawSteady draws.
struct BlinkCase {
    const char *name;
    void (*page)();
    Area digits;
    void (*drawDigits)();
    Area unit, maximum;
    void (*drawSteady)();  // the unit and the MAX line
};

const BlinkCase BlinkCases[] = {
    {"vertical", DrawPressurePageVertical, {35, 5, 93, 32}, [] { DrawHugeDigits(35, 5, "2100"); },
     {96, 38, 32, 10}, {40, 56, 88, 8}, [] {
         DrawText(105, 40, "mB", 0, 0);
         DrawText(46, 56, "MAX: 2100", 0, 0);
     }},
    {"horizontal", DrawPressurePageHorizontal, {0, 3, 96, 32}, [] { DrawHugeDigits(5, 3, "2100"); },
     {96, 0, 32, 36}, {0, 36, LcdWidth, 8}, [] {
         DrawText(102, 5, "mB", 1, 0);
         DrawText(28, 36, "MAX: 2100", 0, 0);
     }},
};

Picture BlockOf(void (*draw)(), const Area &a) { return BlockDrawnBy(draw, a.left, a.top, a.width, a.height); }

// In alarm the digits blink, together with the bar (see the graph tests);
// the unit and the MAX line stay.
TEST_F(PressurePagesTest, DigitsBlinkInAlarm)
{
    Readings.Pressure = 2100;  // above the high alarm of 2000
    Readings.PressureMax = 2100;
    for (const BlinkCase &c : BlinkCases) {
        for (uint8_t phase : {0, 1}) {
            UiState.FlashPhase = phase;
            // In phase 0 the reference is an empty drawing, so the digit block must be blank.
            const Picture digits = BlockOf(phase == 1 ? c.drawDigits : [] {}, c.digits);
            EXPECT_EQ(BlockOf(c.page, c.digits), digits) << c.name << ", phase " << int{phase};
            // The caption and MAX blocks must match in both phases.
            EXPECT_EQ(BlockOf(c.page, c.unit), BlockOf(c.drawSteady, c.unit)) << c.name << ", phase " << int{phase};
            EXPECT_EQ(BlockOf(c.page, c.maximum), BlockOf(c.drawSteady, c.maximum)) << c.name << ", phase " << int{phase};
        }
    }
}

// A unit outside the table has no name and prints no value: the pages show
// neither, and read nothing beyond their tables.
TEST_F(PressurePagesTest, UnitOutsideTheTableShowsNoReading)
{
    // 8 is the first unit past those in the table above and 255 is far past it; the digit, caption
    // and readout blocks must stay blank.
    for (uint8_t unit : {8, 255}) {
        Settings.PressureUnit = unit;
        EXPECT_FALSE(AnySetAfter(DrawPressurePageVertical, 35, 5, 93, 43)) << int{unit};
        EXPECT_FALSE(AnySetAfter(DrawPressurePageHorizontal, 0, 0, LcdWidth, 35)) << int{unit};
        EXPECT_FALSE(AnySetAfter(DrawMainReadoutPage, 24, 40, LcdWidth - 24, 24)) << int{unit};
    }
}

struct PageChoice {
    uint8_t rpmDisplay;
    uint8_t orientation;
    void (*page)();
};

const PageChoice PageChoices[] = {
    {1, 0, DrawMainReadoutPage},
    {1, 1, DrawMainReadoutPage},
    {0, 0, DrawPressurePageVertical},
    {0, 1, DrawPressurePageHorizontal},
};

// The run-mode screen draws the main readout page while the RPM display is
// on, and otherwise the pressure page of the chosen orientation.
TEST_F(PressurePagesTest, RunModeScreenShowsThePageTheSettingsChoose)
{
    Readings.Rpm = 2400;
    Readings.Temperature = 21;
    // RPM display 1 picks the main readout page whatever the orientation; with 0 the orientation
    // picks the pressure page.
    for (const PageChoice &c : PageChoices) {
        Settings.RpmDisplay = c.rpmDisplay;
        Settings.BarOrientation = c.orientation;
        // The screen consumes the pending key yet still draws exactly the chosen page.
        UiState.PendingKey = KeySelect;
        const Picture expected = BlockDrawnBy(c.page, 0, 0, LcdWidth, LcdHeight);
        EXPECT_EQ(BlockDrawnBy(RunModeScreen, 0, 0, LcdWidth, LcdHeight), expected)
            << "RPM display " << int{c.rpmDisplay} << ", orientation " << int{c.orientation};
        EXPECT_EQ(UiState.PendingKey, KeyNone);
    }
}

}  // namespace
