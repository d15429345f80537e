/*
 * Turns front-panel clicks, slider moves and timer ticks into changes of the instrument's shared
 * state: keys, flash phase, magneto countdown and the second tick go to UiState, while pressure,
 * temperature and RPM readings go to SimulatedInputs, each slider also echoing its position on its
 * value label. The two timer counters live at file scope, so they carry over from one Timer1Timer
 * call to the next.
 */
#include "host/frontpanel.h"

#include "firmware/state/panel.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"

uint8_t Timer1FlashCounter = 0;
uint8_t Timer1SlowCounter = 0;

namespace {

void ClickKey(KeyEvent key)
{
    // A click made while another is still pending is dropped, not queued.
    if (UiState.PendingKey == KeyNone) {
        UiState.PendingKey = key;
    }
}

}  // namespace

void Image5Click() { ClickKey(KeySelect); }
void Button3Click() { ClickKey(KeyKnobCw); }
void Button4Click() { ClickKey(KeyKnobCcw); }
void Image3Click() { ClickKey(KeyLeft); }
void Image6Click() { ClickKey(KeyRight); }

void TrackBar1Change(uint32_t position)
{
    SimulatedInputs.PressureAdcInput = position;
    SetValueLabel(ValueLabel::Pressure, position);
}

void TrackBar3Change(uint32_t position)
{
    SimulatedInputs.TemperatureAdcInput = position;
    SetValueLabel(ValueLabel::Temperature, position);
}

void Timer1Timer()
{
    // The blink and lamp rhythm: FlashPhase changes on every 11th tick.
    if (Timer1FlashCounter > 9) {
        Timer1FlashCounter = 0;
        UiState.FlashPhase = UiState.FlashPhase == 0 ? 1 : 0;
    } else {
        ++Timer1FlashCounter;
    }
    // A magneto check counts down in 2-second periods.
    if (Timer1SlowCounter >= 19) {
        Timer1SlowCounter = 0;
        if (UiState.MagCheckCountdown > 0) {
            --UiState.MagCheckCountdown;
        }
    } else {
        ++Timer1SlowCounter;
    }
}

void Timer2Timer()
{
    // The pulses of the window just ended are kept for reading, and counting starts again from
    // zero.
    SimulatedInputs.RpmLatchedPulses = SimulatedInputs.RpmPulseInput;
    SimulatedInputs.RpmPulseInput = 0;
}

void SecondTimerTick()
{
    // A tick the loop has not consumed yet is not counted twice.
    UiState.SecondTick = 1;
}

void SampleRpmSlider()
{
    const uint32_t position = RpmSliderPosition();
    SimulatedInputs.RpmPulseInput = position;
    SetValueLabel(ValueLabel::Rpm, position);
    // Both RPM inputs follow the one position: position 150 gives 150 pulses and a period of 3000.
    SimulatedInputs.RpmPeriodInput = position * 20;
}
