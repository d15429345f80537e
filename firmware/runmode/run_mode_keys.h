#pragma once

// The run-mode screen's keys, after its page has been drawn. A key first ends
// a running magneto check and does nothing else; otherwise it acknowledges
// every new alarm and does nothing else; otherwise select opens the main menu,
// the knob the MAX VALUES page, the left button the flight START/STOP page
// (manual flights with the RPM display) and the right button starts a
// magneto check (RPM display only).
void HandleRunModeKey();
