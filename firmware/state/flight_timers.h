#pragma once

#include <cstdint>

struct FlightTimersRecord {
    uint8_t InFlight;             // flag
    uint8_t FlightCounted;        // flag: the flight has lasted its first full minute
    uint8_t FlightSeconds;        // 0..59
    uint8_t FlightMinutes;        // 0..59
    uint8_t FlightHours;          // 0..99, then 0
    uint8_t LandingDelay;         // seconds left below TakeoffRpm before the flight ends
    uint8_t HobbsSeconds;         // 0..59
    uint8_t HobbsMinutes;         // 0..59 as counted, up to 99 as entered
    uint32_t HobbsHours;          // counting stops at HobbsHoursLimit
    uint8_t MaintenanceMinutes;   // 0..59
    uint32_t MaintenanceHours;    // counts down to 0
};

constexpr uint32_t HobbsHoursLimit = 10000;

extern FlightTimersRecord FlightTimers;
