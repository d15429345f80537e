#pragma once

// The page's event loop, as the window's: listens to the page's controls,
// runs the 100 ms, 500 ms and 1 s timers from the browser's clock and hands
// the events to the front panel's handlers. ON runs the instrument inside
// it, as in the window, and returns once OFF has ended the device main loop.
// Never returns: the page is closed by the browser, not by the instrument.
[[noreturn]] void RunPage();
