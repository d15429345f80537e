#pragma once

#include <string>

// What must hold after every main-loop pass, whatever the user has done: the
// screens are screens of the instrument, the cursor lies within the current
// screen's rows, items, pages or digits, every setting lies within what its
// setup screen can produce, the counters within their ranges, the pending
// key is a key and the lamp has one of its two colours. Returns the first
// breach found, or an empty text.
std::string CheckInvariants();
