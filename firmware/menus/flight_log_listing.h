#pragma once

#include <cstdint>

// One line of the flight log listing: entry `entry` (0 to 23) numbered from 1
// and its time, "-----" when the entry is empty, at column 0 and row
// top + 8 x (entry - first). An entry past the log draws nothing.
void DrawFlightLogLine(uint8_t entry, uint8_t top, uint8_t first);
