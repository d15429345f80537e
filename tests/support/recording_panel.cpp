#include "tests/support/recording_panel.h"

#include <algorithm>
#include <iterator>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/alarms.h"
#include "firmware/state/flight_log.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/powercycle.h"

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
    Panel = RecordingPanel{};
    Settings = SettingsRecord{};
    ServiceOverrideCode = ServiceOverrideRecord{};
    Readings = ReadingsRecord{};
    UiState = UiStateRecord{};
    SimulatedInputs = SimulatedInputsRecord{};
    FlightTimers = FlightTimersRecord{};
    AlarmFlags = 0;
    AlarmAcknowledged = 0;
    std::fill(std::begin(FlightLogHours), std::end(FlightLogHours), 0);
    std::fill(std::begin(FlightLogMinutes), std::end(FlightLogMinutes), 0);
    Timer1FlashCounter = 0;
    Timer1SlowCounter = 0;
    ClearFrame();
}

uint32_t RpmSliderPosition() { return Panel.rpmSlider; }

void SetValueLabel(ValueLabel label, uint32_t value)
{
    Panel.labels[static_cast<int>(label)] = value;
}

void PresentFrame()
{
    ++Panel.presentCount;
    Panel.frames.push_back(CurrentFrame());
    Panel.events.push_back("PresentFrame");
}

void HoldSplashFrame() { Panel.events.push_back("HoldSplashFrame"); }

void ProcessPendingMessages()
{
    ++Panel.messageCount;
    Panel.events.push_back("ProcessPendingMessages");
    if (Panel.onMessages) {
        Panel.onMessages(Panel.messageCount);
    }
    // A test whose script never presses OFF would otherwise spin for ever.
    if (Panel.messageCount > RecordingPanel::MessageLimit) {
        ADD_FAILURE() << "the instrument was still on after " << RecordingPanel::MessageLimit << " passes";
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
