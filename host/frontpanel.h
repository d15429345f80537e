#pragma once

#include <cstdint>

// The front panel's event handlers. They only set variables of the instrument;
// every host connects its controls and timers to them.

// Key clicks: the first click wins until a screen has consumed it.
void Image5Click();   // the knob pressed
void Button3Click();  // Clockwise
void Button4Click();  // AntiClockwise
void Image3Click();   // left push button
void Image6Click();   // right push button

void TrackBar1Change(uint32_t position);  // pressure slider
void TrackBar3Change(uint32_t position);  // temperature slider

void Timer1Timer();      // every 100 ms: flash phase and magneto-check count
void Timer2Timer();      // every 500 ms: latches the RPM pulse window
void SecondTimerTick();  // every second: raises SecondTick

// Host counters of Timer1Timer; never reset by a power-on.
extern uint8_t Timer1FlashCounter;
extern uint8_t Timer1SlowCounter;
