#pragma once

// Sets every record of the instrument, the frame and the front panel's
// counters to how the program starts: every host calls it before its first
// run, and hosts that run one instrument after another in a single process
// before each. Most records start at zero, but the flight log starts empty.
// The service override code is not touched: it is configured before a run,
// not part of one.
void ResetToProgramStart();
