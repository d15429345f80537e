#pragma once

#include <cstdint>

#include "firmware/graphics/text.h"
#include "firmware/measure/pressure.h"

// A pressure in the fixed point of Settings.PressureUnit as the readout pages,
// the MAX VALUES page and the pressure setup list print it: whole numbers for
// mB, mmHg and KPA, tenths for PSI and "Hg, hundredths for bar, kg/cm2 and
// atm. A unit outside the table prints nothing.

// The plain text, without added blanks.
void FormatPressure(TextBuffer &buffer, int32_t value);

// The same text right-aligned in at least four characters.
void FormatPressureFixed(TextBuffer &buffer, int32_t value);

// What one count of the current unit's fixed point is worth in that unit, as
// the texts above print it: 1, 0.1 or 0.01 (1 for a unit outside the table).
double PressureUnitStep();

// The unit as the readouts write it beside a pressure. "kg/cm2" and "mmHg" are
// too wide for the space and go on two short lines, "kg/" over "cm2" and "mm"
// over "HG"; every other unit is its name on the upper line, the lower one
// empty. A unit outside the table has two empty lines.
struct PressureCaption {
    const char *upper;
    const char *lower;
};

PressureCaption PressureUnitCaption();

// The entry of a per-unit table for the current unit; 0 for a unit outside
// the table, whose pressure prints nothing anyway.
uint8_t ForPressureUnit(const uint8_t (&perUnit)[PressureUnitCount]);
