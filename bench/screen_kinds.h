#pragma once

#include "firmware/state/ui_state.h"

// The kinds of screen a main-loop pass is measured on. Each is reached as a
// user reaches it, by keys, on an instrument switched on with the sliders at
// a cruise setting, so that every page shows what it would in use rather
// than an empty frame. The passes go through the image panel
// (bench/image_panel.cpp): the window's own present step, no events.
struct ScreenKind {
    const char *name;      // "MainReadoutPage", "PressurePage/Vertical", ...
    void (*reach)();       // switches the instrument on and leads it there
    ScreenHandler screen;  // where the keys must have led
};

extern const ScreenKind ScreenKinds[7];

// The kind of that name, or nullptr.
const ScreenKind *FindScreenKind(const char *name);
