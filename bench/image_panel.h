#pragma once

#include <cstdint>

#include <QImage>

#include "host/qt/lcd_image.h"

// The panel of the pass benchmarks: a frame is presented into an LCD image
// by the window's own present step, and there are no events to process, so a
// pass costs what it costs inside the window less Qt's event handling.
struct ImagePanelState {
    uint32_t rpmSlider = 0;  // TrackBar2
    QImage lcd;              // Image1's picture
    LcdFrame lcdShows{};     // the frame it shows
};

extern ImagePanelState ImagePanel;
