#pragma once

#include <cstdint>

constexpr int RpmHistorySize = 32;

// The live values and maxima the channels compute once per pass. None of them
// is reset by a power-on.
struct ReadingsRecord {
    // Pressure
    uint32_t PressureAdc;          // raw converter value, 0..4096
    uint32_t PressureMbar;         // whole millibar before unit conversion
    int32_t Pressure;              // fixed point of PressureUnit
    int32_t PressureMax;
    uint32_t PressureFilterState;  // twice (FAST) or four times (SLOW) the filtered value

    // Temperature
    uint32_t TemperatureAdc;       // raw converter value, 0..4096
    int32_t TemperatureCelsius;    // calibration offset included
    int32_t Temperature;           // degrees of TemperatureUnit

    // RPM
    uint32_t Rpm;                  // 0..19999
    uint32_t RpmMax;
    uint32_t RpmHistory[RpmHistorySize];
    uint8_t RpmHistoryCount;       // 0..32
    uint8_t RpmHistoryIndex;       // 0..31, slot of the next reading
    uint32_t RpmAverage;           // also the reference of the next band test
    uint32_t RpmPeriodConstant;    // dividend of the TIME mode
};

extern ReadingsRecord Readings;
