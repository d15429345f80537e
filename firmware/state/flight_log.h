#pragma once

#include <cstdint>

// The last 24 counted flights, newest first: entry 0 is the flight that ended
// last. An hours value above 99 marks an empty entry.
constexpr int FlightLogEntries = 24;
constexpr uint8_t FlightLogEmpty = 0xFF;  // above the hours of any flight

extern uint8_t FlightLogHours[FlightLogEntries];
extern uint8_t FlightLogMinutes[FlightLogEntries];

// The flight that has just ended, with the time on the flight counters, goes
// in as entry 0; the others move down one and the oldest of 24 drops off.
// Called once for each counted flight, when it ends.
void LogFlight();

// Every entry empty.
void EraseFlightLog();
