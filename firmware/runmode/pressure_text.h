#pragma once

#include <cstdint>

#include "firmware/graphics/text.h"

// A pressure in the fixed point of Settings.PressureUnit as the readout pages,
// the MAX VALUES page and the pressure setup list print it: whole numbers for
// mB, mmHg and KPA, tenths for PSI and "Hg, hundredths for bar, kg/cm2 and
// atm. A unit outside the table prints nothing.

// The plain text, without added blanks.
void FormatPressure(TextBuffer &buffer, int32_t value);

// The same text right-aligned in at least four characters.
void FormatPressureFixed(TextBuffer &buffer, int32_t value);
