#pragma once

// Pcmain: the simulator's window, the instrument's front panel.

#include <cstdint>

#include <QElapsedTimer>
#include <QWidget>

#include "firmware/state/panel.h"
#include "host/qt/lcd_image.h"

class CircleShape;
class ClickArea;
class Picture;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class QTimer;
class ReadingsMenu;
class ScenarioRecorder;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The controls, under their layout names, from the bottom of the stack up.
    Picture *Image2;      // the faceplate, beneath everything
    CircleShape *Shape1;  // the alarm lamp
    QFrame *Panel1;
    Picture *Image1;      // the LCD image, inside Panel1
    ClickArea *Image3;    // over the left push button
    ClickArea *Image5;    // over the knob
    ClickArea *Image6;    // over the right push button
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button1;
    QPushButton *Button2;
    QLabel *Label1;
    QLabel *Label13;
    QSlider *TrackBar1;
    QLabel *Label2;
    QLabel *Label3;
    QSlider *TrackBar2;
    QLabel *Label4;
    QLabel *Label5;
    QSlider *TrackBar3;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;
    QStatusBar *StatusBar1;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *SecondTimer;  // raises SecondTick once a second

    // Beyond the layout: writes what the user does as a qvx7-run scenario.
    // The keyboard, the mouse wheel over the knob and the LCD image's context
    // menu (save, copy, record) only feed the controls above.
    ScenarioRecorder *Recorder;
    // The readings chart and the display recorded as a GIF, on the same menu.
    ReadingsMenu *Readings;

    // What the instrument does to the panel (host/qt/qt_panel.cpp).
    void presentFrame();
    void setValueLabel(ValueLabel label, uint32_t value);
    void setLampColour(LampColour colour);
    LampColour lampColour() const;

    // Frames presented since the window opened: the instrument's pace.
    uint64_t presentedFrames() const { return presentedFrames_; }

    // The frame the LCD image shows: zeros before the first.
    const LcdFrame &shownFrame() const { return lcdShows_; }

    // Milliseconds since the window was made: the panel's clock.
    uint64_t elapsedMilliseconds() const { return static_cast<uint64_t>(opened_.elapsed()); }

signals:
    // A frame has been presented: what the LCD shows may have changed.
    void framePresented();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Image3Click();
    void Image5Click();
    void Image6Click();
    void TrackBar1Change(int position);
    void TrackBar3Change(int position);
    void Timer1Timer();
    void Timer2Timer();
    void SecondTimerTick();

    void connectHandlers();

    uint32_t labelValues_[3] = {0, 0, 0};  // what Label13, Label3 and Label5 show
    uint64_t presentedFrames_ = 0;
    QElapsedTimer opened_;
    LcdFrame lcdShows_{};  // what Image1 shows: its blank picture is a frame of zeros
};

// The window the instrument runs in; there is one at a time.
extern TForm1 *Form1;
