#pragma once

#include <cstdint>

// Everything the instrument and its power cycle need from the panel they run
// in. Each host (the window, qvx7-run, the unit tests' recording panel)
// implements these once and is chosen at link time.

enum class LampColour : uint8_t { Red, Maroon };

// The three labels beside the sliders that show their positions.
enum class ValueLabel : uint8_t { Pressure, Rpm, Temperature };  // Label13, Label3, Label5

// The RPM channel's first step: the slider stands in for the pulse pick-up.
// Written once for every host, in the front panel's handlers.
void SampleRpmSlider();

// Position of the RPM slider TrackBar2, 0..4096.
uint32_t RpmSliderPosition();

// Shows a slider's position as a decimal number in its label.
void SetValueLabel(ValueLabel label, uint32_t value);

// Copies the whole FrameBuffer to the LCD image.
void PresentFrame();

// Keeps a splash frame on view long enough to be seen; the main loop itself
// is never paced.
void HoldSplashFrame();

// Handles every pending event (clicks, slider changes, timer ticks, repaints)
// and returns when none is left.
void ProcessPendingMessages();

bool CalibrateBoxTicked();  // CheckBox2
bool KeyFastBoxTicked();    // CheckBox3

// The LCD image is hidden while a pass draws and presents.
void HideLcdImage();
void ShowLcdImage();

void SetLampColour(LampColour colour);

// Ends the application; called once a close request made while the
// instrument was on can take effect.
void CloseApplication();
