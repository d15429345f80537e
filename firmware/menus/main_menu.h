#pragma once

#include <cstdint>

// The items of the main menu. A setup list's DONE comes back to its own item.
constexpr uint8_t MenuItemExit = 0;
constexpr uint8_t MenuItemFlightLog = 1;
constexpr uint8_t MenuItemDisplaySetup = 2;
constexpr uint8_t MenuItemHobbsMeter = 3;
constexpr uint8_t MenuItemRpmSetup = 4;
constexpr uint8_t MenuItemPressureSetup = 5;
constexpr uint8_t MenuItemTemperatureSetup = 6;
constexpr uint8_t MenuItemAdcValues = 7;    // offered only in calibration mode,
constexpr uint8_t MenuItemCalibrate = 8;    // like this one
