#pragma once

#include <cstdint>

// A key event is one byte; the window's click handlers write it and a screen
// consumes it.
using KeyEvent = uint8_t;

constexpr KeyEvent KeyNone = 0;
constexpr KeyEvent KeySelect = 1;   // the knob pressed
constexpr KeyEvent KeyKnobCw = 2;   // the knob turned clockwise
constexpr KeyEvent KeyKnobCcw = 3;  // the knob turned anticlockwise
constexpr KeyEvent KeyLeft = 4;     // left push button, up triangle
constexpr KeyEvent KeyRight = 5;    // right push button, down triangle
