// The window's side of the panel the instrument runs in.

#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>
#include <QEventLoop>
#include <QSlider>
#include <QTimer>

#include "firmware/state/panel.h"
#include "host/qt/pcmain.h"
#include "host/state_fields.h"

namespace {

// One refresh of a 60 Hz display: every splash frame reaches the screen, and
// the 80 frames take about 1.3 s. A scenario played faster plays the splash
// faster too.
constexpr int SplashFrameMilliseconds = 16;

}  // namespace

uint32_t RpmSliderPosition() { return static_cast<uint32_t>(Form1->TrackBar2->value()); }

void SetValueLabel(ValueLabel label, uint32_t value) { Form1->setValueLabel(label, value); }

void PresentFrame() { Form1->presentFrame(); }

void HoldSplashFrame()
{
    // The window goes on handling its events (and paints the frame) while
    // the frame is held.
    QEventLoop hold;
    QTimer::singleShot(SplashFrameMilliseconds / Form1->speed(), Qt::PreciseTimer, &hold, &QEventLoop::quit);
    hold.exec();
}

void ProcessPendingMessages() { QCoreApplication::processEvents(); }

bool CalibrateBoxTicked() { return Form1->CheckBox2->isChecked(); }

bool KeyFastBoxTicked() { return Form1->CheckBox3->isChecked(); }

// The window paints only while it handles events, which a pass does after
// ShowLcdImage, so the LCD image is never painted half drawn. Hiding the
// control for real would only make it blink at every pass.
void HideLcdImage() {}
void ShowLcdImage() {}

void SetLampColour(LampColour colour) { Form1->setLampColour(colour); }

void CloseApplication() { Form1->close(); }

PanelReadout ReadPanel()
{
    const TForm1 &form = *Form1;
    PanelReadout readout;
    readout.lamp = form.lampColour();
    const QLabel *const labels[] = {form.Label13, form.Label3, form.Label5};
    for (int i = 0; i < 3; ++i) {
        readout.labels[i] = labels[i]->text().toUInt();
    }
    readout.time = form.elapsedMilliseconds();
    const QSlider *const sliders[] = {form.TrackBar1, form.TrackBar2, form.TrackBar3};
    for (int i = 0; i < 3; ++i) {
        readout.trackBars[i] = static_cast<uint32_t>(sliders[i]->value());
    }
    readout.checkBox2 = form.CheckBox2->isChecked();
    readout.checkBox3 = form.CheckBox3->isChecked();
    return readout;
}
