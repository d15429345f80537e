#pragma once

// Sets every record of the instrument, the frame and the front panel's
// counters back to how the program starts, for hosts that run one instrument
// after another in a single process. The service override code is not
// touched: it is configured before a run, not part of one.
void ResetToProgramStart();
