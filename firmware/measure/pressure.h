#pragma once

#include <cstdint>

// Settings.PressureFilter
constexpr uint8_t PressureFilterNone = 0;
constexpr uint8_t PressureFilterFast = 1;
constexpr uint8_t PressureFilterSlow = 2;

constexpr uint8_t PressureUnitCount = 8;
// The two units whose names are too wide for some readouts (Settings.PressureUnit).
constexpr uint8_t PressureUnitKgPerCm2 = 3;
constexpr uint8_t PressureUnitMmHg = 5;
constexpr int PressureUnitNameSize = 7;  // the longest name and its terminator

// One row per Settings.PressureUnit: the name shown beside a pressure and the
// factor that takes whole millibar m to the unit's fixed point,
// m × Multiplier ÷ Divisor.
struct PressureUnitRow {
    char Name[PressureUnitNameSize];
    uint32_t Multiplier;
    uint32_t Divisor;
};

extern const PressureUnitRow PressureUnitTable[PressureUnitCount];

// The unit's name, or an empty text for a unit outside the table.
const char *PressureUnitName(uint8_t unit);

// Whole millibar to the fixed point of Settings.PressureUnit; a unit outside
// the table leaves the value in millibar.
uint32_t ConvertPressureUnit(uint32_t m);

// The pressure alarm condition: below an active low alarm or above an active
// high alarm, both strictly. The readout pages test it on every pass too.
bool PressureInAlarm();

// Once per pass and per splash frame: converter, offset, threshold, filter,
// scale, unit, maximum and the pressure alarm.
void UpdatePressure();
