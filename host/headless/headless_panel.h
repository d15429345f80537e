#pragma once

#include <cstdint>
#include <functional>

#include "firmware/graphics/framebuffer.h"
#include "firmware/state/panel.h"
#include "host/headless/snapshot.h"
#include "host/headless/virtual_clock.h"

// The front panel of qvx7-run: the window's controls reduced to the values
// they hold. Positions and captions start as the window's do.
struct HeadlessPanelState {
    uint32_t trackBar1 = 1;  // pressure slider
    uint32_t trackBar2 = 1;  // RPM slider
    uint32_t trackBar3 = 0;  // temperature slider
    bool checkBox2 = false;  // Calibrate
    bool checkBox3 = false;  // KeyFast
    LampColour lamp = LampColour::Red;
    uint32_t labels[3] = {0, 0, 0};  // Label13, Label3, Label5, by ValueLabel

    // The LCD image: the last frame presented, blank before the first.
    LcdFrame lcd{};

    // The frame last presented was a splash frame rather than a loop pass's.
    bool splashFrame = false;

    // The application has ended.
    bool closed = false;

    VirtualClock clock;

    // What ProcessPendingMessages does: the scenario runner's event
    // processing. Left empty, the panel has no events (the benchmarks).
    std::function<void()> processMessages;

    uint32_t Label(ValueLabel label) const { return labels[static_cast<int>(label)]; }
};

extern HeadlessPanelState HeadlessPanel;
