/*
 * Checks DrawMainReadoutPage, the run-mode page that shows the flight and Hobbs times on the top
 * line, RPM in big digits, and pressure with its unit caption beside the temperature. Most tests
 * draw a block of the frame with the page and compare it against the same block drawn by direct
 * calls to the text and big-digit routines, so the expected layout reads as drawing calls rather
 * than pixel maps. Blinking is checked per area with AnySetAfter in both flash phases. The page
 * reads only globals (Readings, Settings, FlightTimers, UiState and the alarm flags), and SetUp
 * reloads the defaults so each test sets only what differs.
 */
#include "firmware/runmode/main_readout_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "firmware/graphics/big_digits.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/ui_state.h"
#include "tests/support/frame_pictures.h"
#include "tests/support/recording_panel.h"

namespace {

// The defaults with readings clear of every alarm, in the dark half of the
// flash rhythm, where a reading in alarm is not drawn.
class MainReadoutPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInstrument();
        LoadDefaultSettings();
        Readings.Pressure = 1013;
        Readings.Rpm = 2400;
        Readings.Temperature = 21;
        UiState.FlashPhase = 0;
    }

    // Draws the whole page and returns just the requested rectangle, so a test can check one part
    // without matching the rest.
    static Picture Page(int left, int top, int width, int height)
    {
        return BlockDrawnBy(DrawMainReadoutPage, left, top, width, height);
    }
};

// Where the parts of the page lie.
constexpr int TopLineRows = 8;
struct Area {
    int left, top, width, height;
};
// Each area must cover its part's ink and no other part's ink, since Drawn treats any set pixel
// inside it as that part being shown.
constexpr Area RpmDigits{10, 12, 90, 24};
constexpr Area PressureDigits{28, 40, 72, 24};
constexpr Area PressureCaption{100, 42, 28, 18};
constexpr Area TemperatureArea{0, 38, 24, 26};
constexpr Area PercentArea{110, 24, 10, 10};

bool Drawn(const Area &a)
{
    // True when the page leaves at least one pixel set inside the area; this is how the blink
    // tests tell a drawn part from a skipped one.
    return AnySetAfter(DrawMainReadoutPage, a.left, a.top, a.width, a.height);
}

TEST_F(MainReadoutPageTest, WholePageMatchesItsPartsDrawnOneByOne)
{
    // Values chosen to show zero padding: 1 hour appears as "01", and 123 Hobbs hours as "0123".
    FlightTimers.FlightHours = 1;
    FlightTimers.FlightMinutes = 45;
    FlightTimers.HobbsHours = 123;
    FlightTimers.HobbsMinutes = 7;
    const Picture expected = BlockDrawnBy(
        [] {
            DrawText(0, 0, "01:45", 0, 0);
            DrawText(72, 0, "0123:07", 0, 0);
            // RPM is right-aligned in five places, so 2400 is drawn as " 2400".
            DrawBigDigits(10, 12, " 2400");
            DrawText(103, 14, "RPM", 0, 0);
            DrawText(107, 42, "mB", 0, 0);
            DrawBigDigits(28, 40, "1013");
            DrawText(4, 38, "21", 1, 0);
            DrawText(4, 56, "|C", 0, 0);
        },
        0, 0, LcdWidth, LcdHeight);
    EXPECT_EQ(Page(0, 0, LcdWidth, LcdHeight), expected);
}

// The pressure digits start where the widest text of the unit ends at
// column 99; kg/cm2 and mmHg are captioned on two lines.
struct UnitCase {
    // The raw reading is shown with the unit's implied decimals, as the table shows: unit 1 turns
    // 101 into "1.01", and unit 2 turns 146 into "14.6". Digit strings containing a point start at
    // column 34; the others start at 28.
    uint8_t unit;
    int32_t pressure;
    const char *digits;
    uint8_t x;
    const char *upper;
    const char *lower;
};

const UnitCase UnitCases[] = {
    {0, 1013, "1013", 28, "mB", ""},
    {0, 5, "   5", 28, "mB", ""},
    {1, 101, "1.01", 34, "bar", ""},
    {2, 146, "14.6", 34, "PSI", ""},
    {3, 103, "1.03", 34, "kg/", "cm2"},
    {4, 299, "29.9", 34, "\"Hg", ""},
    {5, 759, " 759", 28, "mm", "HG"},
    {6, 101, " 101", 28, "KPA", ""},
    {7, 99, "0.99", 34, "atm", ""},
};

TEST_F(MainReadoutPageTest, EachUnitHasItsDigitsPlaceAndCaption)
{
    // Alarm values of another unit are meaningless here: switch them off.
    Settings.PressureLowAlarmOn = 0;
    Settings.PressureHighAlarmOn = 0;
    for (const UnitCase &c : UnitCases) {
        Settings.PressureUnit = c.unit;
        Readings.Pressure = c.pressure;
        const Picture expected = BlockDrawnBy(
            [&] {
                DrawBigDigits(c.x, 40, c.digits);
                // Captions are centred on column 115. Units with a one-line caption pass an empty
                // lower line, which the test expects to add no ink.
                DrawTextCentered(115, 42, c.upper, 0, 0);
                DrawTextCentered(115, 52, c.lower, 0, 0);
            },
            24, 38, LcdWidth - 24, 26);
        EXPECT_EQ(Page(24, 38, LcdWidth - 24, 26), expected) << "unit " << int{c.unit};
    }
}

TEST_F(MainReadoutPageTest, PercentSignIsASlantedStrokeBetweenTwoDots)
{
    ClearFrame();
    DrawPercentSign();
    const Picture sign = {
        "##......##",  // row 24
        "##.....##.",
        "......##..",
        ".....##...",
        "....##....",
        "...##.....",
        "..##......",
        ".##.......",
        "##.....##.",
        "#......##.",  // row 33
    };
    EXPECT_EQ(Block(110, 24, 10, 10), sign);
    // Counting the '#' cells and comparing that with every set pixel shows the sign draws nothing
    // outside its 10 by 10 block at columns 110 to 119.
    int inSign = 0;
    for (const std::string &row : sign) {
        inSign += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    }
    EXPECT_EQ(CountSet(), inSign);  // nothing outside the block
}

struct RpmCase {
    uint8_t percent;
    uint32_t rpm;
    const char *digits;
};

// Five places right-aligned; the percentage truncates.
const RpmCase RpmCases[] = {
    {0, 2400, " 2400"},
    {0, 0, "    0"},
    {0, 19999, "19999"},
    {1, 6000, "  100"},
    {1, 4500, "   75"},
    {1, 5999, "   99"},
};

TEST_F(MainReadoutPageTest, RpmOrItsPercentageOfTheSpan)
{
    // Several cases exceed the default high alarm of 5000. In the dark flash phase set by SetUp
    // they would be left undrawn, so the alarm is switched off here.
    Settings.RpmHighAlarmOn = 0;
    for (const RpmCase &c : RpmCases) {
        Settings.RpmPercent = c.percent;
        Readings.Rpm = c.rpm;
        const Picture expected = BlockDrawnBy(
            [&] {
                DrawBigDigits(10, 12, c.digits);
                DrawText(103, 14, "RPM", 0, 0);
                if (c.percent == 1) {
                    DrawPercentSign();
                }
            },
            0, 12, LcdWidth, 24);
        EXPECT_EQ(Page(0, 12, LcdWidth, 24), expected) << "RPM " << c.rpm << " percent " << int{c.percent};
    }
}

struct MagnetoCase {
    uint32_t reference;
    uint32_t rpm;
    uint8_t percent;
    const char *digits;
    bool minusBar;
};

// The change is the reading minus the reference: 2400 − 2450 = −50, and 2401 − 12400 = −9999. Five
// digits with a minus do not fit, so −10000 is drawn as "10000" and a separate bar supplies the
// sign.
const MagnetoCase MagnetoCases[] = {
    {2450, 2400, 0, "  -50", false},
    {2000, 2500, 0, "  500", false},
    {12400, 2401, 0, "-9999", false},   // the font's own minus still fits
    {12000, 2000, 0, "10000", true},    // the minus stands apart
    {19999, 0, 0, "19999", true},
    {3000, 2400, 1, "  -10", false},    // -600 of 6000
    {2459, 2400, 1, "    0", false},    // -0.98 truncates toward zero
    {12000, 2000, 1, " -166", false},
};

TEST_F(MainReadoutPageTest, MagnetoCheckShowsTheChangeUnderItsTitle)
{
    // A nonzero countdown puts the page in magneto check mode. The title then takes the top line
    // in place of the times, which is why the expected block includes rows 0 to 7.
    UiState.MagCheckCountdown = 60;
    for (const MagnetoCase &c : MagnetoCases) {
        UiState.MagCheckReference = c.reference;
        Readings.Rpm = c.rpm;
        Settings.RpmPercent = c.percent;
        const Picture expected = BlockDrawnBy(
            [&] {
                DrawText(4, 0, "** MAG CHECK **", 0, 0);
                DrawBigDigits(10, 12, c.digits);
                DrawText(103, 14, "RPM", 0, 0);
                if (c.minusBar) {
                    FillRect(0, 21, 8, 23, PixelSet);
                }
                if (c.percent == 1) {
                    DrawPercentSign();
                }
            },
            0, 0, LcdWidth, 36);
        EXPECT_EQ(Page(0, 0, LcdWidth, 36), expected) << "from " << c.reference << " to " << c.rpm;
    }
}

TEST_F(MainReadoutPageTest, MagnetoCheckChangeNeverBlinks)
{
    // 1 is the smallest countdown that still counts as checking. The reading is above the 5000
    // high alarm and the phase is dark, yet the digits must still be drawn.
    UiState.MagCheckCountdown = 1;
    UiState.MagCheckReference = 5000;
    Readings.Rpm = 5500;  // above the high alarm
    UiState.FlashPhase = 0;
    EXPECT_TRUE(Drawn(RpmDigits));
}

// What the dark half of the flash rhythm leaves out. In the bright half
// everything is drawn.
struct BlinkCase {
    const char *name;
    void (*arrange)();
    bool rpm, pressure, temperature;
};

// The limits are strict: readings equal to the alarm values of 5000 and 600 RPM, or 2000 and 500
// for pressure, do not blink. Temperature blinking follows the AlarmTemperature flag alone, not
// the reading, and acknowledging a pressure or temperature alarm still leaves it blinking.
const BlinkCase BlinkCases[] = {
    {"nothing in alarm", [] {}, true, true, true},
    {"RPM at its high alarm", [] { Readings.Rpm = 5000; }, true, true, true},
    {"RPM above its high alarm", [] { Readings.Rpm = 5001; }, false, true, true},
    {"RPM above a high alarm that is off", [] { Readings.Rpm = 5001; Settings.RpmHighAlarmOn = 0; }, true, true, true},
    {"RPM at its low alarm", [] { Settings.RpmLowAlarmOn = 1; Readings.Rpm = 600; }, true, true, true},
    {"RPM below its low alarm", [] { Settings.RpmLowAlarmOn = 1; Readings.Rpm = 599; }, false, true, true},
    {"RPM 0 with the low alarm off", [] { Readings.Rpm = 0; }, true, true, true},
    {"percentage in alarm", [] { Settings.RpmPercent = 1; Readings.Rpm = 5400; }, false, true, true},
    {"pressure at its high alarm", [] { Readings.Pressure = 2000; }, true, true, true},
    {"pressure above its high alarm", [] { Readings.Pressure = 2001; }, true, false, true},
    {"pressure at its low alarm", [] { Readings.Pressure = 500; }, true, true, true},
    {"pressure below its low alarm", [] { Readings.Pressure = 499; }, true, false, true},
    {"pressure below a low alarm that is off", [] { Readings.Pressure = 499; Settings.PressureLowAlarmOn = 0; }, true, true, true},
    {"acknowledged pressure alarm", [] { Readings.Pressure = 2001; AlarmFlags = AlarmPressure; AlarmAcknowledged = AlarmPressure; }, true, false, true},
    {"temperature alarm bit", [] { AlarmFlags = AlarmTemperature; }, true, true, false},
    {"acknowledged temperature alarm", [] { AlarmFlags = AlarmTemperature; AlarmAcknowledged = AlarmTemperature; }, true, true, false},
    {"temperature above its high alarm, bit clear", [] { Readings.Temperature = 150; }, true, true, true},
    {"other alarm bits", [] { AlarmFlags = AlarmPressure | AlarmRpm; }, true, true, true},
};

TEST_F(MainReadoutPageTest, ReadingsInAlarmBlink)
{
    for (const BlinkCase &c : BlinkCases) {
        // Each case's arrange changes the shared state, and the fixture calls SetUp only once per
        // test, so the defaults are restored by hand before every case.
        SetUp();
        c.arrange();
        for (uint8_t phase : {0, 1}) {
            UiState.FlashPhase = phase;
            const bool bright = phase == 1;
            EXPECT_EQ(Drawn(RpmDigits), c.rpm || bright) << c.name << ", phase " << int{phase};
            EXPECT_EQ(Drawn(PressureDigits), c.pressure || bright) << c.name << ", phase " << int{phase};
            EXPECT_EQ(Drawn(TemperatureArea), c.temperature || bright) << c.name << ", phase " << int{phase};
            // Captions, the percent sign and the top line stay.
            EXPECT_TRUE(Drawn(PressureCaption)) << c.name;
            // The percent sign follows only the percent setting and is never blanked by the flash
            // phase.
            EXPECT_EQ(Drawn(PercentArea), Settings.RpmPercent == 1) << c.name;
            EXPECT_TRUE(Drawn({0, 0, LcdWidth, TopLineRows})) << c.name;
        }
    }
}

struct TemperatureCase {
    uint8_t unit;
    int32_t temperature;
    const char *text;
};

// The field shows -99 to 150 in Celsius and -99 to 302 in Fahrenheit.
const TemperatureCase TemperatureCases[] = {
    {0, 21, "21"},     {0, 0, "0"},       {0, 150, "150"},   {0, 151, "---"},
    {0, -99, "-99"},   {0, -100, "---"},  {0, -273, "---"},  {0, 2000000000, "---"},
    {1, 302, "302"},   {1, 303, "---"},   {1, -99, "-99"},   {1, -100, "---"},
    {1, 151, "151"},   {1, -5, "-5"},
};

TEST_F(MainReadoutPageTest, TemperatureInItsDisplayRange)
{
    for (const TemperatureCase &c : TemperatureCases) {
        Settings.TemperatureUnit = c.unit;
        Readings.Temperature = c.temperature;
        const Picture expected = BlockDrawnBy(
            [&] {
                DrawTextCentered(12, 38, c.text, 1, 0);
                DrawTextCentered(12, 56, c.unit == 1 ? "|F" : "|C", 0, 0);
            },
            0, 36, 28, 28);
        EXPECT_EQ(Page(0, 36, 28, 28), expected) << c.temperature << " in unit " << int{c.unit};
    }
}

struct TimesCase {
    uint8_t fraction;
    uint8_t flightHours, flightMinutes;
    uint32_t hobbsHours;
    uint8_t hobbsMinutes;
    const char *flight;
    const char *hobbs;
};

// The minutes stand as counted, after a point in DEC too. Eight characters
// from column 72 run one past the right edge and lose it.
const TimesCase TimesCases[] = {
    {0, 1, 45, 123, 7, "01:45", "0123:07"},
    {1, 1, 45, 123, 7, "01.45", "0123.07"},
    {1, 99, 59, 9999, 99, "99.59", "9999.99"},
    {0, 0, 0, 10000, 30, "00:00", "10000:3"},
};

TEST_F(MainReadoutPageTest, FlightAndHobbsTimes)
{
    for (const TimesCase &c : TimesCases) {
        Settings.HobbsFraction = c.fraction;
        FlightTimers.FlightHours = c.flightHours;
        FlightTimers.FlightMinutes = c.flightMinutes;
        FlightTimers.HobbsHours = c.hobbsHours;
        FlightTimers.HobbsMinutes = c.hobbsMinutes;
        const Picture expected = BlockDrawnBy(
            [&] {
                DrawText(0, 0, c.flight, 0, 0);
                DrawText(72, 0, c.hobbs, 0, 0);
            },
            0, 0, LcdWidth, TopLineRows);
        EXPECT_EQ(Page(0, 0, LcdWidth, TopLineRows), expected) << c.flight << " " << c.hobbs;
    }
}

}  // namespace
