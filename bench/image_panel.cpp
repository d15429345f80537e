/*
 * Backs the panel calls with the shared ImagePanel: the RPM slider reads its field, frames go into
 * its LCD image, and every other call does nothing or reports unticked.
 */
#include "bench/image_panel.h"

#include "firmware/state/panel.h"
#include "host/qt/lcd_image.h"

ImagePanelState ImagePanel{0, BlankLcdImage(), {}};

uint32_t RpmSliderPosition() { return ImagePanel.rpmSlider; }
void SetValueLabel(ValueLabel, uint32_t) {}
// Passes the frame last shown, so the present step can redraw only what changed since it.
void PresentFrame() { PresentLcdFrame(ImagePanel.lcd, ImagePanel.lcdShows, FrameBuffer); }
void HoldSplashFrame() {}
void ProcessPendingMessages() {}
bool CalibrateBoxTicked() { return false; }
bool KeyFastBoxTicked() { return false; }
void HideLcdImage() {}
void ShowLcdImage() {}
void SetLampColour(LampColour) {}
void CloseApplication() {}
