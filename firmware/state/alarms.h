#pragma once

#include <cstdint>

// Both sets hold the same bits. A channel sets its bit in AlarmFlags while its
// condition holds and clears it in both sets when it ends; the run-mode screen
// acknowledges by setting the bit in AlarmAcknowledged.
constexpr uint8_t AlarmPressure = 1;
constexpr uint8_t AlarmRpm = 2;
constexpr uint8_t AlarmTemperature = 4;

extern uint8_t AlarmFlags;
extern uint8_t AlarmAcknowledged;

// Raises or ends one channel's alarm according to its condition this pass.
void UpdateAlarmBit(uint8_t bit, bool conditionHolds);
