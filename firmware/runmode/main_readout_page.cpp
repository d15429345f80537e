#include "firmware/runmode/main_readout_page.h"

#include <cstdint>

#include "firmware/graphics/big_digits.h"
#include "firmware/graphics/framebuffer.h"
#include "firmware/graphics/text.h"
#include "firmware/graphics/text_writer.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/rpm.h"
#include "firmware/measure/settings.h"
#include "firmware/runmode/blink.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/ui_state.h"

namespace {

constexpr uint8_t RpmX = 10;
constexpr uint8_t RpmY = 12;
constexpr uint8_t CaptionCentre = 115;

// Four whole digits from 28, or three and a point from 34, end at column 99.
constexpr uint8_t PressureDigitsX[PressureUnitCount] = {28, 34, 34, 34, 34, 28, 28, 34};

// The temperatures the three-character field can show.
constexpr int32_t LowestTemperature = -99;
constexpr int32_t HighestCelsius = 150;
constexpr int32_t HighestFahrenheit = 302;

// Below this the magneto-check change would need six characters; its minus
// sign then stands apart, left of the five digits.
constexpr long long LongestNegativeChange = -9999;

void DrawTopLine()
{
    if (UiState.MagCheckCountdown != 0) {
        DrawTextCentered(64, 0, "** MAG CHECK **", 0, 0);
        return;
    }
    // The minutes are shown as the counters hold them, after a point in DEC
    // as well; a Hobbs time of 10000 hours runs off the right edge.
    const char separator = Settings.HobbsFraction == 1 ? '.' : ':';
    const FlightTimersRecord &t = FlightTimers;
    TextBuffer text;
    TextWriter(text).Number(t.FlightHours, 2, '0').Char(separator).Number(t.FlightMinutes, 2, '0');
    DrawText(0, 0, text, 0, 0);
    TextWriter(text).Number(t.HobbsHours, 4, '0').Char(separator).Number(t.HobbsMinutes, 2, '0');
    DrawText(72, 0, text, 0, 0);
}

void DrawRpmText(long long value)
{
    TextBuffer text;
    TextWriter(text).Number(value, 5);
    DrawBigDigits(RpmX, RpmY, text);
}

// The change since the check began, in RPM or in percent of the span. It
// stands still, whatever the alarms say.
void DrawMagnetoCheckChange()
{
    const int32_t change = static_cast<int32_t>(Readings.Rpm - UiState.MagCheckReference);
    if (Settings.RpmPercent == 1) {
        DrawRpmText(static_cast<long long>(int64_t{change} * 100 / int64_t{Settings.RpmSpan}));
        DrawPercentSign();
        return;
    }
    long long value = change;
    if (value < LongestNegativeChange) {
        FillRect(0, 21, 8, 23, PixelSet);  // a minus as wide as the font's, 9 x 3
        value = -value;
    }
    DrawRpmText(value);
}

void DrawRpm()
{
    if (UiState.MagCheckCountdown != 0) {
        DrawMagnetoCheckChange();
        return;
    }
    const uint32_t rpm = Readings.Rpm;
    const bool percent = Settings.RpmPercent == 1;
    if (ReadingShown(RpmInAlarm())) {
        if (percent) {
            DrawRpmText(static_cast<long long>(rpm * 100 / Settings.RpmSpan));
        } else {
            TextBuffer text;
            TextWriter(text).Number(rpm, 5);
            DrawBigDigits(RpmX, RpmY, text);
        }
    }
    if (percent) {
        DrawPercentSign();
    }
}

void DrawPressure()
{
    const PressureCaption caption = PressureUnitCaption();
    DrawTextCentered(CaptionCentre, 42, caption.upper, 0, 0);
    DrawTextCentered(CaptionCentre, 52, caption.lower, 0, 0);
    if (ReadingShown(PressureInAlarm())) {
        TextBuffer text;
        FormatPressureFixed(text, Readings.Pressure);
        DrawBigDigits(ForPressureUnit(PressureDigitsX), 40, text);
    }
}

void DrawTemperature()
{
    if (!ReadingShown((AlarmFlags & AlarmTemperature) != 0)) {
        return;
    }
    const bool fahrenheit = Settings.TemperatureUnit == 1;
    const int32_t temperature = Readings.Temperature;
    const int32_t highest = fahrenheit ? HighestFahrenheit : HighestCelsius;
    TextBuffer text = "---";
    if (temperature >= LowestTemperature && temperature <= highest) {
        TextWriter(text).Number(temperature);
    }
    DrawTextCentered(12, 38, text, 1, 0);
    DrawTextCentered(12, 56, fahrenheit ? "|F" : "|C", 0, 0);  // '|' is the degree ring
}

}  // namespace

void DrawMainReadoutPage()
{
    DrawTopLine();
    DrawRpm();
    DrawTextCentered(CaptionCentre, 14, "RPM", 0, 0);
    DrawPressure();
    DrawTemperature();
}

void DrawPercentSign()
{
    // A slanted stroke two pixels thick with a 2 x 2 dot above left and
    // below right.
    DrawLine(110, 32, 118, 24, PixelSet);
    DrawLine(110, 33, 119, 24, PixelSet);
    FillRect(110, 24, 111, 25, PixelSet);
    FillRect(117, 32, 118, 33, PixelSet);
}
