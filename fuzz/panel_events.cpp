#include "fuzz/panel_events.h"

#include <algorithm>

#include "host/frontpanel.h"

namespace {

constexpr uint64_t LongestWait = 150'000;  // ms: a magneto check's two minutes, and a little more

void Add(std::vector<uint8_t> &bytes, PanelOpcode opcode) { bytes.push_back(opcode); }

// Passes in runs of the most one event asks for.
void AddPasses(std::vector<uint8_t> &bytes, uint64_t passes)
{
    while (passes > 0) {
        const uint64_t run = std::min<uint64_t>(passes, MostPassesAtOnce);
        Add(bytes, OpPasses);
        bytes.push_back(static_cast<uint8_t>(run - 1));
        passes -= run;
    }
}

// A wait as the timers see it: a second of ticks and one pass at a time, so
// that a seed stays short; what is left over is tenths.
void AddWait(std::vector<uint8_t> &bytes, uint64_t duration)
{
    const uint64_t wait = std::min(duration, LongestWait);
    for (uint64_t second = 0; second < wait / 1000; ++second) {
        Add(bytes, OpSecond);
        AddPasses(bytes, 1);
    }
    for (uint64_t tenth = 0; tenth < wait % 1000 / 100; ++tenth) {
        Add(bytes, OpTimer1);
        AddPasses(bytes, 1);
    }
}

PanelOpcode KeyOpcode(void (*click)())
{
    if (click == Button3Click) {
        return OpClockwise;
    }
    if (click == Button4Click) {
        return OpAnticlockwise;
    }
    if (click == Image3Click) {
        return OpLeft;
    }
    if (click == Image6Click) {
        return OpRight;
    }
    return OpSelect;
}

}  // namespace

std::vector<uint8_t> EncodeScenario(const Scenario &scenario)
{
    std::vector<uint8_t> bytes;
    for (const Command &command : scenario.commands) {
        switch (command.kind) {
        case CommandKind::On: Add(bytes, OpOn); break;
        case CommandKind::Off: Add(bytes, OpOff); break;
        case CommandKind::Press: Add(bytes, KeyOpcode(command.click)); break;
        case CommandKind::Slider:
            Add(bytes, command.slider == Slider::Pressure ? OpPressureSlider
                       : command.slider == Slider::Rpm    ? OpRpmSlider
                                                          : OpTemperatureSlider);
            bytes.push_back(static_cast<uint8_t>(command.position & 0xFF));
            bytes.push_back(static_cast<uint8_t>(command.position >> 8));
            break;
        case CommandKind::Tick:
            Add(bytes, command.checkBox == CheckBox::Calibrate ? OpCalibrate : OpKeyFast);
            bytes.push_back(command.ticked ? 1 : 0);
            break;
        case CommandKind::Pass: AddPasses(bytes, command.passes); break;
        case CommandKind::Wait:
        case CommandKind::WaitUntil: AddWait(bytes, command.duration); break;
        default: break;  // checks and pictures change nothing
        }
    }
    return bytes;
}
