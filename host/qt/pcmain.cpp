#include "host/qt/pcmain.h"

#include <iterator>
#include <utility>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

#include "firmware/graphics/framebuffer.h"
#include "firmware/state/ui_state.h"
#include "host/frontpanel.h"
#include "host/powercycle.h"
#include "host/qt/controls.h"
#include "host/qt/faceplate.h"
#include "host/qt/lcd_image.h"
#include "host/qt/lcd_menu.h"
#include "host/qt/panel_keys.h"
#include "host/qt/play_controls.h"
#include "host/qt/scenario_player.h"
#include "host/qt/readings_menu.h"
#include "host/qt/scenario_recorder.h"

TForm1 *Form1 = nullptr;

namespace {

constexpr int ClientWidth = 621;
constexpr int ClientHeight = 404;
constexpr int SliderMaximum = 4096;
constexpr int CloseMessageMilliseconds = 4000;
constexpr int Timer1Milliseconds = 100;
constexpr int Timer2Milliseconds = 500;
constexpr int SecondMilliseconds = 1000;
// Where the layout puts the sliders when the window opens.
constexpr int TrackBar1Start = 1;
constexpr int TrackBar2Start = 1;
constexpr int TrackBar3Start = 0;

const QColor LampRed(255, 0, 0);
const QColor LampMaroon(128, 0, 0);
// The frame round the LCD image: the grey of a classic desktop's scroll bars,
// fixed like the LCD's own colours.
const QColor ScrollBarGrey(200, 200, 200);

template <typename Control>
Control *Place(Control *control, const char *name, QRect geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

QPushButton *PlaceButton(QWidget *form, const char *name, QRect geometry, const char *caption)
{
    return Place(new QPushButton(caption, form), name, geometry);
}

// Labels take the size of their text, from their top left corner.
QLabel *PlaceLabel(QWidget *form, const char *name, QPoint position, const char *caption)
{
    auto *label = Place(new QLabel(caption, form), name, QRect(position, QSize()));
    label->adjustSize();
    return label;
}

QSlider *PlaceSlider(QWidget *form, const char *name, QRect geometry, int position)
{
    auto *slider = Place(new QSlider(Qt::Horizontal, form), name, geometry);
    slider->setRange(0, SliderMaximum);
    slider->setValue(position);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QCheckBox *PlaceCheckBox(QWidget *form, const char *name, QRect geometry, const char *caption)
{
    return Place(new QCheckBox(caption, form), name, geometry);
}

QTimer *StartTimer(QObject *form, const char *name, int milliseconds)
{
    auto *timer = new QTimer(form);
    timer->setObjectName(name);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(milliseconds);
    timer->start();
    return timer;
}

}  // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form1");
    setWindowTitle("Corvane QVX-7");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    // Where the layout's own font is missing, the one closest to it in size.
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans"});
    font.setPixelSize(11);
    setFont(font);

    // Made in stacking order: what comes later lies on top.
    Image2 = Place(new Picture(this), "Image2", {0, 0, 336, 323});
    Image2->setImage(FaceplatePicture(Image2->size()));
    Shape1 = Place(new CircleShape(LampRed, this), "Shape1", {154, 16, 29, 29});
    Panel1 = Place(new QFrame(this), "Panel1", {39, 92, 259, 131});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setPalette(QPalette(ScrollBarGrey));  // its bevel in shades of that grey
    Panel1->setAutoFillBackground(true);
    Image1 = Place(new Picture(Panel1), "Image1", {1, 1, LcdImageWidth, LcdImageHeight});
    Image1->setImage(BlankLcdImage());
    Image3 = Place(new ClickArea(this), "Image3", {73, 240, 49, 49});
    Image5 = Place(new ClickArea(this), "Image5", {144, 253, 49, 49});
    Image6 = Place(new ClickArea(this), "Image6", {213, 240, 49, 49});
    Button3 = PlaceButton(this, "Button3", {88, 295, 61, 25}, "Clockwise");
    Button4 = PlaceButton(this, "Button4", {184, 295, 73, 25}, "AntiClockwise");
    Button1 = PlaceButton(this, "Button1", {24, 328, 129, 49}, "ON");
    Button2 = PlaceButton(this, "Button2", {176, 328, 137, 49}, "OFF");
    Label1 = PlaceLabel(this, "Label1", {344, 16}, "Pressure");
    Label13 = PlaceLabel(this, "Label13", {392, 16}, "0");
    TrackBar1 = PlaceSlider(this, "TrackBar1", {416, 8, 201, 45}, TrackBar1Start);
    Label2 = PlaceLabel(this, "Label2", {344, 48}, "RPM");
    Label3 = PlaceLabel(this, "Label3", {392, 48}, "0");
    TrackBar2 = PlaceSlider(this, "TrackBar2", {416, 40, 201, 45}, TrackBar2Start);
    Label4 = PlaceLabel(this, "Label4", {344, 80}, "TEMP");
    Label5 = PlaceLabel(this, "Label5", {392, 80}, "0");
    TrackBar3 = PlaceSlider(this, "TrackBar3", {416, 72, 201, 45}, TrackBar3Start);
    CheckBox2 = PlaceCheckBox(this, "CheckBox2", {360, 128, 97, 17}, "Calibrate");
    CheckBox3 = PlaceCheckBox(this, "CheckBox3", {472, 128, 97, 17}, "KeyFast");
    StatusBar1 = Place(new QStatusBar(this), "StatusBar1", {0, 385, ClientWidth, 19});
    StatusBar1->setSizeGripEnabled(false);

    // Made after the sliders, so that it outlives them.
    auto *trackBarStyle = new TrackBarStyle;
    trackBarStyle->setParent(this);
    for (QSlider *slider : {TrackBar1, TrackBar2, TrackBar3}) {
        slider->setStyle(trackBarStyle);
    }

    QWidget *const focusOrder[] = {Button1,   Button2, TrackBar1, CheckBox2, CheckBox3,
                                   Button3,   Button4, TrackBar2, TrackBar3};
    for (size_t i = 1; i < std::size(focusOrder); ++i) {
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }

    Timer1 = StartTimer(this, "Timer1", Timer1Milliseconds);
    Timer2 = StartTimer(this, "Timer2", Timer2Milliseconds);
    SecondTimer = StartTimer(this, "SecondTimer", SecondMilliseconds);

    // Beyond the layout, below the recording sign and clear of every control.
    CloseMessage = PlaceLabel(this, "CloseMessage", {344, 184}, "Switch off with OFF to close");
    CloseMessage->hide();
    CloseMessageTimer = new QTimer(this);
    CloseMessageTimer->setObjectName("CloseMessageTimer");
    CloseMessageTimer->setSingleShot(true);
    CloseMessageTimer->setInterval(CloseMessageMilliseconds);
    connect(CloseMessageTimer, &QTimer::timeout, CloseMessage, &QWidget::hide);

    // The recorder sees each input before the instrument does.
    Recorder = new ScenarioRecorder(*this);
    connectHandlers();
    new PanelKeyboard(*this);
    new LcdMenu(*this, *Recorder);
    // Made after the keyboard, so that it sees a key before the keyboard takes it.
    Player = new ScenarioPlayer(*this);
    new PlayControls(*this, *Player);
    Readings = new ReadingsMenu(*this);
    move(screen()->availableGeometry().center() - rect().center());
    Form1 = this;
}

TForm1::~TForm1()
{
    // A recording still running ends with the window, which it reads from
    // until its last line: while the window is still whole.
    delete Recorder;
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

// Every control and timer reaches the instrument through here.
void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Image3, &ClickArea::clicked, this, &TForm1::Image3Click);
    connect(Image5, &ClickArea::clicked, this, &TForm1::Image5Click);
    connect(Image6, &ClickArea::clicked, this, &TForm1::Image6Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(TrackBar3, &QSlider::valueChanged, this, &TForm1::TrackBar3Change);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
    connect(SecondTimer, &QTimer::timeout, this, &TForm1::SecondTimerTick);
}

void TForm1::Button1Click()
{
    ::Button1Click();
    // Pressed while on, ON only restarts the running instrument and returns.
    if (!InstrumentOn()) {
        emit switchedOff();
    }
}

void TForm1::Button2Click() { ::Button2Click(); }
void TForm1::Button3Click() { ::Button3Click(); }
void TForm1::Button4Click() { ::Button4Click(); }
void TForm1::Image3Click() { ::Image3Click(); }
void TForm1::Image5Click() { ::Image5Click(); }
void TForm1::Image6Click() { ::Image6Click(); }
void TForm1::TrackBar1Change(int position) { ::TrackBar1Change(static_cast<uint32_t>(position)); }
void TForm1::TrackBar3Change(int position) { ::TrackBar3Change(static_cast<uint32_t>(position)); }
void TForm1::Timer1Timer() { ::Timer1Timer(); }
void TForm1::Timer2Timer() { ::Timer2Timer(); }
void TForm1::SecondTimerTick() { ::SecondTimerTick(); }

void TForm1::closeEvent(QCloseEvent *event)
{
    // While the instrument runs, the window stays until OFF has ended the
    // loop; the power cycle then closes it.
    if (RequestClose()) {
        event->accept();
        return;
    }
    event->ignore();
    // Another close shows the message for its whole time again.
    CloseMessage->show();
    CloseMessageTimer->start();
}

void TForm1::presentFrame()
{
    // Only what changed is painted again; most passes change nothing.
    const QRect changed = PresentLcdFrame(Image1->image(), lcdShows_, FrameBuffer);
    if (!changed.isEmpty()) {
        Image1->update(changed);
        ++changedFrames_;
    }
    ++presentedFrames_;
    emit framePresented();
}

void TForm1::setSpeed(int speed)
{
    clock_.setSpeed(speed);
    const std::pair<QTimer *, int> timers[] = {
        {Timer1, Timer1Milliseconds}, {Timer2, Timer2Milliseconds}, {SecondTimer, SecondMilliseconds}};
    for (const auto &[timer, milliseconds] : timers) {
        timer->setInterval(milliseconds / speed);
    }
}

void TForm1::resetToProgramStart()
{
    const std::pair<QSlider *, int> sliders[] = {
        {TrackBar1, TrackBar1Start}, {TrackBar2, TrackBar2Start}, {TrackBar3, TrackBar3Start}};
    // As the layout makes them: no handler runs, and the labels show 0.
    for (const auto &[slider, position] : sliders) {
        const QSignalBlocker quiet(slider);
        slider->setValue(position);
    }
    for (QCheckBox *box : {CheckBox2, CheckBox3}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    for (ValueLabel label : {ValueLabel::Pressure, ValueLabel::Rpm, ValueLabel::Temperature}) {
        labelValues_[static_cast<int>(label)] = 0;
        showValueLabel(label);
    }
    Shape1->setFillColour(LampRed);
    lcdShows_ = {};
    Image1->setImage(BlankLcdImage());
    // The ticks fall at whole periods from the new start, as when the window opened.
    clock_.restart();
    for (QTimer *timer : {Timer1, Timer2, SecondTimer}) {
        timer->start();
    }
}

void TForm1::switchOffThen(QObject *context, std::function<void()> then)
{
    if (!InstrumentOn()) {
        QTimer::singleShot(0, context, std::move(then));
        return;
    }
    // The splash forgets an OFF, so OFF is pressed again at every frame
    // while none is pending. What follows waits for ON's handler to return.
    auto *presser = new QObject(this);
    connect(this, &TForm1::framePresented, presser, [this] {
        if (UiState.PowerOffRequested == 0) {
            Button2->click();
        }
    });
    connect(this, &TForm1::switchedOff, presser, [presser, context, then = std::move(then)] {
        QTimer::singleShot(0, context, then);
        presser->deleteLater();
    });
    Button2->click();
}

void TForm1::setValueLabel(ValueLabel label, uint32_t value)
{
    // Every pass reports the RPM slider; only a new value touches the label.
    uint32_t &shown = labelValues_[static_cast<int>(label)];
    if (value == shown) {
        return;
    }
    shown = value;
    showValueLabel(label);
}

void TForm1::showValueLabel(ValueLabel label)
{
    QLabel *const labels[] = {Label13, Label3, Label5};
    QLabel *target = labels[static_cast<int>(label)];
    target->setText(QString::number(labelValues_[static_cast<int>(label)]));
    target->adjustSize();
}

void TForm1::setLampColour(LampColour colour)
{
    Shape1->setFillColour(colour == LampColour::Red ? LampRed : LampMaroon);
}

LampColour TForm1::lampColour() const
{
    return Shape1->fillColour() == LampRed ? LampColour::Red : LampColour::Maroon;
}
