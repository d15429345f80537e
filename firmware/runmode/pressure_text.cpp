/*
 * Turns a fixed-point pressure into text through one table of printf formats and scales, indexed
 * by Settings.PressureUnit. The same table gives the size of one count. Every entry point checks
 * the unit first, so a unit outside the table gives an empty string, a step of 1 or a position of
 * 0. The captions fold kg/cm2 and mmHg onto two lines and leave the lower line empty for the other
 * units.
 */
#include "firmware/runmode/pressure_text.h"

#include <cstdio>

#include "firmware/measure/pressure.h"
#include "firmware/measure/settings.h"

namespace {

// Scale 0 prints the fixed-point integer itself; the decimal units print it
// in floating point times their scale, rounded by printf.
struct PressureFormat {
    const char *plain;
    const char *fixed;
    double scale;
};

// Rows follow the unit numbers, as the trailing names show; the plain and fixed formats of a row
// keep the same precision.
constexpr PressureFormat PressureFormats[PressureUnitCount] = {
    {"%d", "%4d", 0},          // mB
    {"%.2f", "%4.2f", 0.01},   // bar
    {"%.1f", "%4.1f", 0.1},    // PSI
    {"%.2f", "%4.2f", 0.01},   // kg/cm2
    {"%.1f", "%4.1f", 0.1},    // "Hg
    {"%d", "%4d", 0},          // mmHg
    {"%d", "%4d", 0},          // KPA
    {"%.2f", "%4.2f", 0.01},   // atm
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void Format(TextBuffer &buffer, int32_t value, bool fixed)
{
    // Cleared first, so that the early return for an unknown unit leaves an empty string.
    buffer[0] = '\0';
    if (Settings.PressureUnit >= PressureUnitCount) {
        return;
    }
    const PressureFormat &format = PressureFormats[Settings.PressureUnit];
    const char *text = fixed ? format.fixed : format.plain;
    // A zero scale selects the int argument, because the %d formats need an int and not a double.
    // Example: 1234 in mB prints "1234"; in bar it becomes 12.34 through "%4.2f".
    if (format.scale == 0) {
        std::snprintf(buffer, sizeof buffer, text, value);
    } else {
        std::snprintf(buffer, sizeof buffer, text, static_cast<double>(value) * format.scale);
    }
}
#pragma GCC diagnostic pop

}  // namespace

void FormatPressure(TextBuffer &buffer, int32_t value)
{
    Format(buffer, value, false);
}

void FormatPressureFixed(TextBuffer &buffer, int32_t value)
{
    Format(buffer, value, true);
}

double PressureUnitStep()
{
    if (Settings.PressureUnit >= PressureUnitCount) {
        return 1;
    }
    const double scale = PressureFormats[Settings.PressureUnit].scale;
    // Whole-number units step by one count; the decimal units step by their scale, for example 0.1
    // for PSI.
    return scale == 0 ? 1 : scale;
}

PressureCaption PressureUnitCaption()
{
    switch (Settings.PressureUnit) {
    case PressureUnitKgPerCm2:
        return {"kg/", "cm2"};
    case PressureUnitMmHg:
        return {"mm", "HG"};
    default:
        return {PressureUnitName(Settings.PressureUnit), ""};
    }
}

uint8_t ForPressureUnit(const uint8_t (&perUnit)[PressureUnitCount])
{
    // An unknown unit falls back to column 0 and never reads past the table.
    return Settings.PressureUnit < PressureUnitCount ? perUnit[Settings.PressureUnit] : 0;
}
