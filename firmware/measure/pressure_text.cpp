#include "firmware/measure/pressure_text.h"

#include "firmware/graphics/text_writer.h"
#include "firmware/measure/pressure.h"
#include "firmware/measure/settings.h"

namespace {

// The decimals each unit's fixed point carries: the whole numbers print as
// they are, the others as printf's "%.1f" or "%.2f" prints them scaled by a
// tenth or a hundredth. The fixed form is four characters wide at least.
constexpr uint8_t PressureDecimals[PressureUnitCount] = {
    0,  // mB
    2,  // bar
    1,  // PSI
    2,  // kg/cm2
    1,  // "Hg
    0,  // mmHg
    0,  // KPA
    2,  // atm
};
constexpr int FixedWidth = 4;

void Format(TextBuffer &buffer, int32_t value, bool fixed)
{
    TextWriter writer(buffer);
    if (Settings.PressureUnit < PressureUnitCount) {
        writer.Fixed(value, PressureDecimals[Settings.PressureUnit], fixed ? FixedWidth : 0);
    }
}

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
    constexpr double Steps[] = {1, 0.1, 0.01};
    return Settings.PressureUnit < PressureUnitCount ? Steps[PressureDecimals[Settings.PressureUnit]] : 1;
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
    return Settings.PressureUnit < PressureUnitCount ? perUnit[Settings.PressureUnit] : 0;
}
