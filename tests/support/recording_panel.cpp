/*
 * Host functions backed by the global Panel. Outputs are recorded as events, frames and counters,
 * and inputs are returned from its fields. ResetInstrument gives each test a fresh Panel and
 * program state.
 */
#include "tests/support/recording_panel.h"

#include <algorithm>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/settings.h"
#include "host/powercycle.h"
#include "host/program_start.h"

#include <gtest/gtest.h>

RecordingPanel Panel;

FrameImage CurrentFrame()
{
    FrameImage frame;
    std::copy(std::begin(FrameBuffer), std::end(FrameBuffer), frame.begin());
    return frame;
}

int RecordingPanel::Count(const std::string &event) const
{
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void ResetInstrument()
{
    // The panel is replaced before the program state is reset, so nothing recorded by an earlier
    // test carries over.
    Panel = RecordingPanel{};
    ResetToProgramStart();
    ServiceOverrideCode = ServiceOverrideRecord{};
}

uint32_t RpmSliderPosition() { return Panel.rpmSlider; }

void SetValueLabel(ValueLabel label, uint32_t value)
{
    Panel.labels[static_cast<int>(label)] = value;
}

void PresentFrame()
{
    ++Panel.presentCount;
    // Each present keeps a copy of the frame buffer at that moment, so frames holds one picture
    // per presentCount.
    Panel.frames.push_back(CurrentFrame());
    Panel.events.push_back("PresentFrame");
}

void HoldSplashFrame() { Panel.events.push_back("HoldSplashFrame"); }

void ProcessPendingMessages()
{
    ++Panel.messageCount;
    Panel.events.push_back("ProcessPendingMessages");
    if (Panel.onMessages) {
        // The callback receives the count that includes this pass, so a script can act on a given
        // pass number.
        Panel.onMessages(Panel.messageCount);
    }
    // A test whose script never presses OFF would otherwise spin for ever.
    if (Panel.messageCount > RecordingPanel::MessageLimit) {
        ADD_FAILURE() << "the instrument was still on after " << RecordingPanel::MessageLimit << " passes";
        // Button 2 is clicked to end the run, and the script callback is dropped so it cannot undo
        // the stop on later passes.
        Button2Click();
        Panel.onMessages = nullptr;
    }
}

bool CalibrateBoxTicked() { return Panel.calibrateTicked; }
bool KeyFastBoxTicked() { return Panel.keyFastTicked; }

void HideLcdImage()
{
    Panel.lcdHidden = true;
    Panel.events.push_back("HideLcdImage");
}

void ShowLcdImage()
{
    Panel.lcdHidden = false;
    Panel.events.push_back("ShowLcdImage");
}

void SetLampColour(LampColour colour)
{
    Panel.lamp = colour;
    Panel.events.push_back(colour == LampColour::Red ? "Lamp red" : "Lamp maroon");
}

void CloseApplication()
{
    ++Panel.closeCount;
    Panel.events.push_back("CloseApplication");
}
