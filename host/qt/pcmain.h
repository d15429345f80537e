#pragma once

// Pcmain: the simulator's window, the instrument's front panel.

#include <cstdint>
#include <functional>

#include <QWidget>

#include "firmware/state/panel.h"
#include "host/qt/lcd_image.h"
#include "host/qt/scaled_clock.h"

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
class ScenarioPlayer;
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
    // menu (save, copy, record, play) only feed the controls above.
    ScenarioRecorder *Recorder;
    // Plays a qvx7-run scenario on the controls above, as a user would.
    ScenarioPlayer *Player;

    // Beyond the layout: a close asked for while the instrument is on waits
    // for OFF, and this message says so until its single-shot timer hides it.
    QLabel *CloseMessage;
    QTimer *CloseMessageTimer;

    // The readings chart and the display recorded as a GIF, on the same menu.
    ReadingsMenu *Readings;

    // What the instrument does to the panel (host/qt/qt_panel.cpp).
    void presentFrame();
    void setValueLabel(ValueLabel label, uint32_t value);
    void setLampColour(LampColour colour);
    LampColour lampColour() const;

    // Frames presented since the window opened: the instrument's pace; and
    // those of them that changed the LCD's picture.
    uint64_t presentedFrames() const { return presentedFrames_; }
    uint64_t changedFrames() const { return changedFrames_; }

    // Milliseconds since the window was made, or since resetToProgramStart:
    // the panel's clock, which runs faster with the timers.
    uint64_t elapsedMilliseconds() const { return static_cast<uint64_t>(clock_.now()); }

    // What the LCD image shows.
    const LcdFrame &lcdFrame() const { return lcdShows_; }

    // The timers (and the splash's frames) run `speed` times as fast, for a
    // scenario played faster than real time; 1 is the layout's pace.
    void setSpeed(int speed);
    int speed() const { return clock_.speed(); }

    // The controls, the lamp, the LCD image, the labels, the timers and the
    // panel's clock as the window opens; only while the instrument is off.
    // The instrument's own records are ResetToProgramStart's.
    void resetToProgramStart();

    // Presses OFF until the instrument is off (the splash forgets an OFF),
    // then runs `then` from the window's event loop, outside ON's handler.
    void switchOffThen(QObject *context, std::function<void()> then);

signals:
    // A frame has been presented: what the LCD shows may have changed.
    void framePresented();
    // ON's handler has returned: the instrument is off.
    void switchedOff();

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
    void showValueLabel(ValueLabel label);

    uint32_t labelValues_[3] = {0, 0, 0};  // what Label13, Label3 and Label5 show
    uint64_t presentedFrames_ = 0;
    uint64_t changedFrames_ = 0;
    ScaledClock clock_;
    LcdFrame lcdShows_{};  // what Image1 shows: its blank picture is a frame of zeros
};

// The window the instrument runs in; there is one at a time.
extern TForm1 *Form1;
