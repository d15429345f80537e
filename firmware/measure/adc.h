#pragma once

#include <cstdint>

// The converter inputs the board wires up.
constexpr uint8_t AdcPressureChannel = 0;
constexpr uint8_t AdcTemperatureChannel = 5;

// Raw value of one converter channel, 0..4096; a channel with nothing wired
// to it reads 0.
uint32_t ReadAdcChannel(uint8_t channel);
