#pragma once

#include <cstdint>

// What the front panel hands to the channels in place of the converters and
// the pulse pick-up.
struct SimulatedInputsRecord {
    uint32_t PressureAdcInput;
    uint32_t TemperatureAdcInput;
    uint32_t RpmPulseInput;     // pulses of the current 500 ms window
    uint32_t RpmPeriodInput;    // pulse period in 32 us counts
    uint32_t RpmLatchedPulses;  // pulses of the last completed window
};

extern SimulatedInputsRecord SimulatedInputs;
