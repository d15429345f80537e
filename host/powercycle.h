#pragma once

// ON and OFF, the splash, the device main loop and the once-per-second step:
// shared by every host, which only calls them from its own events.

// ON. Runs the power-on sequence, the splash and the main loop, and returns
// once OFF has ended the loop. Pressed again while on (it then arrives from
// inside the loop's event processing), it restarts the running instrument
// from the first step instead of nesting a second loop.
void Button1Click();

// OFF: the loop ends after the current pass.
void Button2Click();

// A request to close the window. Returns true when the application may close
// at once; while the instrument is on the request is remembered and carried
// out by CloseApplication once OFF has ended the loop.
bool RequestClose();

// True from ON until the main loop has ended.
bool InstrumentOn();

// True while the power-on splash plays: an OFF that arrives then is discarded.
bool SplashPlaying();

// The splash's frames, each followed by the host's event processing.
constexpr int SplashFrames = 80;

// The steps of a power cycle, exposed for the hosts' tests and tools.
void PowerOnSequence();
void MainLoopPass();
void OncePerSecondStep();
void UpdateAlarmLamp();
