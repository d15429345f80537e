#include "fuzz/panel_driver.h"

#include "firmware/state/ui_state.h"
#include "fuzz/invariants.h"
#include "fuzz/panel_events.h"
#include "host/frontpanel.h"
#include "host/headless/headless_panel.h"
#include "host/powercycle.h"
#include "host/program_start.h"

namespace {

class EventStream {
public:
    EventStream(const uint8_t *data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ == size_; }

    // The next byte; 0 once the stream has ended.
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const uint8_t *data_;
    size_t size_;
    size_t at_ = 0;
};

EventStream *Events = nullptr;
std::string Breach;  // the first invariant found broken
int PassesLeft = 0;  // passes to let run before the next event

// The window sends a change only when a slider really moves.
void MoveSlider(uint32_t &position, uint32_t to, void (*change)(uint32_t))
{
    if (position != to) {
        position = to;
        if (change != nullptr) {
            change(to);
        }
    }
}

// Delivers events until one needs the main loop to run: passes, or an OFF
// (the loop ends after the pass that sees it). Called at the top level while
// the instrument is off, and from the loop's event processing while it is on.
void DeliverEvents(bool insideLoop)
{
    HeadlessPanelState &panel = HeadlessPanel;
    while (!Events->Empty()) {
        const uint8_t opcode = Events->Byte() % PanelOpcodeCount;
        switch (opcode) {
        case OpSelect: Image5Click(); break;
        case OpClockwise: Button3Click(); break;
        case OpAnticlockwise: Button4Click(); break;
        case OpLeft: Image3Click(); break;
        case OpRight: Image6Click(); break;
        case OpPressureSlider:
        case OpRpmSlider:
        case OpTemperatureSlider: {
            const uint32_t low = Events->Byte();
            const uint32_t position = (low | uint32_t{Events->Byte()} << 8) % SliderPositions;
            if (opcode == OpPressureSlider) {
                MoveSlider(panel.trackBar1, position, TrackBar1Change);
            } else if (opcode == OpRpmSlider) {
                MoveSlider(panel.trackBar2, position, nullptr);
            } else {
                MoveSlider(panel.trackBar3, position, TrackBar3Change);
            }
            break;
        }
        case OpCalibrate: panel.checkBox2 = (Events->Byte() & 1) != 0; break;
        case OpKeyFast: panel.checkBox3 = (Events->Byte() & 1) != 0; break;
        case OpOn:
            // While off this runs the whole power cycle, which comes back here
            // through the loop's event processing; while on it only restarts.
            Button1Click();
            break;
        case OpOff:
            Button2Click();
            if (insideLoop) {
                return;
            }
            break;
        case OpPasses:
            PassesLeft = Events->Byte() % MostPassesAtOnce;
            if (insideLoop) {
                return;
            }
            PassesLeft = 0;  // no pass runs while the instrument is off
            break;
        case OpTimer1: Timer1Timer(); break;
        case OpTimer2: Timer2Timer(); break;
        case OpSecondTick: SecondTimerTick(); break;
        case OpSecond: panel.clock.AdvanceTo(panel.clock.Now() + 1000); break;
        default: break;
        }
    }
}

void ProcessMessages()
{
    if (!HeadlessPanel.splashFrame && Breach.empty()) {
        Breach = CheckInvariants();
    }
    if (PassesLeft > 0) {
        --PassesLeft;
        return;
    }
    if (UiState.PowerOffRequested == 1 && !HeadlessPanel.splashFrame) {
        return;  // the loop ends after this pass
    }
    if (Events->Empty()) {
        Button2Click();  // pressed until it holds: the splash forgets it
        return;
    }
    DeliverEvents(true);
}

}  // namespace

std::string RunPanelEvents(const uint8_t *data, size_t size)
{
    EventStream events(data, size);
    Events = &events;
    PassesLeft = 0;
    Breach.clear();
    ResetToProgramStart();
    HeadlessPanel = HeadlessPanelState{};
    HeadlessPanel.processMessages = ProcessMessages;
    DeliverEvents(false);
    HeadlessPanel.processMessages = nullptr;
    Events = nullptr;
    return Breach;
}
