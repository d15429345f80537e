#pragma once

#include <cstdint>

// The colours of the LCD image at twice its size. The window and qvx7-run's
// snapshots both take them from here, so a snapshot is the picture the window
// shows, pixel for pixel.
struct RgbColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// A dark (set) pixel.
constexpr RgbColour LcdDarkColour{0, 0, 0};

// A clear pixel: the inactive-border grey of the classic desktop scheme. It is
// fixed rather than taken from the running desktop's theme, so the picture does
// not depend on the machine it is shown on.
constexpr RgbColour LcdClearColour{191, 205, 219};
