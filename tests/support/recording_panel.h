#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "firmware/graphics/framebuffer.h"
#include "firmware/state/panel.h"

using FrameImage = std::array<uint8_t, FrameBufferSize>;

// A copy of the FrameBuffer as it stands now.
FrameImage CurrentFrame();

// The panel of the unit tests. It records, in one list, every panel call that
// changes something and every hook the instrument calls, so a test can check
// their order; ProcessPendingMessages runs the test's own script, which is
// where a test clicks, moves sliders and ticks timers, as the window would.
// Every presented frame is kept, so a test can look at any of them.
struct RecordingPanel {
    static constexpr int MessageLimit = 100000;
    std::vector<std::string> events;
    uint32_t rpmSlider = 0;
    bool calibrateTicked = false;
    bool keyFastTicked = false;
    LampColour lamp = LampColour::Red;
    bool lcdHidden = false;
    uint32_t labels[3] = {0, 0, 0};
    int presentCount = 0;
    std::vector<FrameImage> frames;  // the FrameBuffer at each PresentFrame
    int messageCount = 0;     // calls of ProcessPendingMessages so far
    int closeCount = 0;
    // Runs inside ProcessPendingMessages with the call's number, from 1.
    std::function<void(int)> onMessages;

    uint32_t Label(ValueLabel label) const { return labels[static_cast<int>(label)]; }
    // How many times an event was recorded.
    int Count(const std::string &event) const;
};

extern RecordingPanel Panel;

// Sets the panel and every record of the instrument back to program start.
void ResetInstrument();
