#include "firmware/runmode/pressure_pages.h"

#include "firmware/graphics/huge_digits.h"
#include "firmware/graphics/text.h"
#include "firmware/graphics/text_writer.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/pressure_text.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/runmode/bar_graphs.h"
#include "firmware/runmode/blink.h"

namespace {

// Where each unit's reading starts, so that its widest text stands clear of
// the unit beside it.
constexpr uint8_t VerticalDigitsX[PressureUnitCount] = {35, 42, 42, 42, 42, 35, 25, 42};
constexpr uint8_t HorizontalDigitsX[PressureUnitCount] = {5, 11, 11, 9, 11, 5, 2, 11};

// "MAX: " and the maximum in the same text, centred as one.
void DrawMaximum(uint8_t centreX, uint8_t y)
{
    TextBuffer value;
    TextBuffer line;
    FormatPressure(value, Readings.PressureMax);
    TextWriter(line).Text("MAX: ").Text(value);
    DrawTextCentered(centreX, y, line, 0, 0);
}

void DrawPressureDigits(uint8_t x, uint8_t y)
{
    if (!ReadingShown(PressureInAlarm())) {
        return;
    }
    TextBuffer digits;
    FormatPressureFixed(digits, Readings.Pressure);
    DrawHugeDigits(x, y, digits);
}

}  // namespace

void DrawPressurePageVertical()
{
    // "kg/cm2" is the one name too wide to centre on 113.
    const uint8_t unitCentre = Settings.PressureUnit == PressureUnitKgPerCm2 ? 103 : 113;
    DrawTextCentered(unitCentre, 40, PressureUnitName(Settings.PressureUnit), 0, 0);
    DrawMaximum(82, 56);
    DrawVerticalBarGraph();
    DrawPressureDigits(ForPressureUnit(VerticalDigitsX), 5);
}

void DrawPressurePageHorizontal()
{
    const PressureCaption caption = PressureUnitCaption();
    if (caption.lower[0] == '\0') {
        DrawTextCentered(110, 5, caption.upper, 1, 0);
    } else {
        DrawTextCentered(110, 2, caption.upper, 1, 0);
        DrawTextCentered(110, 18, caption.lower, 1, 0);
    }
    DrawMaximum(64, 36);
    DrawHorizontalBarGraph();
    DrawPressureDigits(ForPressureUnit(HorizontalDigitsX), 3);
}
