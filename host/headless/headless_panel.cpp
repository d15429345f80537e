#include "host/headless/headless_panel.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "firmware/state/panel.h"
#include "host/state_fields.h"

HeadlessPanelState HeadlessPanel;

uint32_t RpmSliderPosition() { return HeadlessPanel.trackBar2; }

void SetValueLabel(ValueLabel label, uint32_t value)
{
    HeadlessPanel.labels[static_cast<int>(label)] = value;
}

void PresentFrame()
{
    std::memcpy(HeadlessPanel.lcd.data(), FrameBuffer, HeadlessPanel.lcd.size());
}

void HoldSplashFrame()
{
    // Virtual time passes at the event processing that follows.
    HeadlessPanel.splashFrame = true;
}

void ProcessPendingMessages()
{
    if (HeadlessPanel.processMessages) {
        HeadlessPanel.processMessages();
    }
}

bool CalibrateBoxTicked() { return HeadlessPanel.checkBox2; }
bool KeyFastBoxTicked() { return HeadlessPanel.checkBox3; }

void HideLcdImage()
{
    // Nothing is painted while a pass draws, so there is no flicker to hide;
    // the call only marks the end of the splash.
    HeadlessPanel.splashFrame = false;
}

void ShowLcdImage() {}

void SetLampColour(LampColour colour) { HeadlessPanel.lamp = colour; }

void CloseApplication() { HeadlessPanel.closed = true; }

PanelReadout ReadPanel()
{
    const HeadlessPanelState &panel = HeadlessPanel;
    PanelReadout readout;
    readout.lamp = panel.lamp;
    std::copy(std::begin(panel.labels), std::end(panel.labels), readout.labels);
    readout.time = panel.clock.Now();
    readout.trackBars[0] = panel.trackBar1;
    readout.trackBars[1] = panel.trackBar2;
    readout.trackBars[2] = panel.trackBar3;
    readout.checkBox2 = panel.checkBox2;
    readout.checkBox3 = panel.checkBox3;
    return readout;
}
