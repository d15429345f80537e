#pragma once

#include <cstdint>

#include "firmware/state/keys.h"

// Draws the current screen into the freshly cleared frame, then consumes the
// pending key.
using ScreenHandler = void (*)();

struct UiStateRecord {
    ScreenHandler CurrentScreen;
    ScreenHandler ReturnScreen;
    KeyEvent PendingKey;         // written by the window only while it is KeyNone
    uint8_t CursorLine;          // selected row, item, page or digit
    uint8_t Editing;             // flag
    uint8_t EntryDigits[6];      // single decimal digits, index 0 leftmost
    uint8_t EntryChanged;        // flag: a digit was stepped since the digits were loaded
    uint32_t NewCodeCandidate;
    uint8_t AdjustStep;          // 1, or 10 while KeyFast is ticked
    uint8_t CalibrateMode;       // flag
    uint8_t FlashPhase;          // flag, toggled by the 100 ms timer
    uint8_t MagCheckCountdown;   // 2-second periods left of a magneto check
    uint32_t MagCheckReference;
    uint8_t SecondTick;          // flag, raised once per second by the host
    uint8_t PowerOffRequested;   // flag
};

extern UiStateRecord UiState;
