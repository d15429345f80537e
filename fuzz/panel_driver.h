#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Runs the instrument without a window, from program start, through a stream
// of front-panel events (panel_events.h), and checks the invariants after
// every main-loop pass. At the end of the stream OFF is pressed until the
// instrument is off. Returns the first invariant found broken, or an empty
// text.
std::string RunPanelEvents(const uint8_t *data, size_t size);
