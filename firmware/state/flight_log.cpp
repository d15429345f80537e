#include "firmware/state/flight_log.h"

#include <algorithm>
#include <iterator>

#include "firmware/state/flight_timers.h"

// Emptied when the program starts. Power-on leaves the log alone, so like the
// Hobbs time it outlasts switching the instrument off and on.
uint8_t FlightLogHours[FlightLogEntries];
uint8_t FlightLogMinutes[FlightLogEntries];

void LogFlight()
{
    std::copy_backward(std::begin(FlightLogHours), std::end(FlightLogHours) - 1, std::end(FlightLogHours));
    std::copy_backward(std::begin(FlightLogMinutes), std::end(FlightLogMinutes) - 1, std::end(FlightLogMinutes));
    FlightLogHours[0] = FlightTimers.FlightHours;
    FlightLogMinutes[0] = FlightTimers.FlightMinutes;
}

void EraseFlightLog()
{
    std::fill(std::begin(FlightLogHours), std::end(FlightLogHours), FlightLogEmpty);
    std::fill(std::begin(FlightLogMinutes), std::end(FlightLogMinutes), FlightLogEmpty);
}
