/*
 * The single flight and Hobbs timer record, zero at program start.
 */
#include "firmware/state/flight_timers.h"

FlightTimersRecord FlightTimers{};
