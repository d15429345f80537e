#pragma once

#include <cstdint>

// Whole degrees; the division truncates toward zero, so -1 °C is 31 °F.
int32_t CelsiusToFahrenheit(int32_t c);

// Once per pass: converter, Celsius with the calibration offset, the chosen
// unit and the temperature alarm.
void UpdateTemperature();
