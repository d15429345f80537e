#pragma once

#include <cstdint>

// Settings.RpmMeasureMode
constexpr uint8_t RpmMeasurePulse = 0;  // pulses counted per 500 ms window
constexpr uint8_t RpmMeasureTime = 1;   // the period between pulses timed

// Settings.RpmFilter: 1..10 are bands of 10..100 RPM between these two.
constexpr uint8_t RpmFilterSpan = 0;  // band of five times RpmSpan
constexpr uint8_t RpmFilterOff = 11;

// Derives the TIME mode's dividend from PulsesPerRev. Run at power-on and when
// RPM SETUP is left, so a new PulsesPerRev reaches the TIME mode only then.
void ComputeRpmPeriodConstant();

// The RPM alarm condition: below an active low alarm or above an active high
// alarm, both strictly. The readout page tests it on every pass too.
bool RpmInAlarm();

// First step of every pass: samples the pick-up, measures, averages within
// the band, keeps the maximum and decides the RPM alarm.
void UpdateRpm();
