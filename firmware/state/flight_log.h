#pragma once

#include <cstdint>

// One logged flight per entry; an hours value above 99 marks an empty entry.
constexpr int FlightLogEntries = 24;

extern uint8_t FlightLogHours[FlightLogEntries];
extern uint8_t FlightLogMinutes[FlightLogEntries];
