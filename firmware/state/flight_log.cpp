#include "firmware/state/flight_log.h"

uint8_t FlightLogHours[FlightLogEntries] = {};
uint8_t FlightLogMinutes[FlightLogEntries] = {};
