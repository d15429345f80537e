// The real window, TForm1, clicked and read as a user would, with the
// instrument running inside it. Runs on the offscreen platform.

#include <memory>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "firmware/graphics/framebuffer.h"
#include "firmware/state/alarms.h"
#include "firmware/state/panel.h"
#include "firmware/state/screens.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/controls.h"
#include "host/qt/pcmain.h"
#include "tests/gui/window_script.h"

namespace {

// Gives a widget's object name for failure messages, or "nothing" when the focus widget is null,
// so that a message can always be built.
QString Name(const QWidget *widget) { return widget != nullptr ? widget->objectName() : QString("nothing"); }

// A screen that draws nothing and lets keys fall, to tell apart the screen a
// test set from the one a power-on sets.
void StandInScreen() { UiState.PendingKey = KeyNone; }

bool FrameHasSetPixels()
{
    for (uint8_t byte : FrameBuffer) {
        if (byte != 0) {
            return true;
        }
    }
    return false;
}

// The lamp's colour is read from Shape1's fill, and Red and Maroon are compared with it exactly.
// Red is the lit lamp, and Maroon is the dark one the flash tests expect after acknowledging.
QColor Lamp(const TForm1 &form) { return form.Shape1->fillColour(); }
const QColor Red(255, 0, 0);
const QColor Maroon(128, 0, 0);

// Throws from its event handler, as a faulty handler would.
class Thrower : public QObject {
public:
    // Counts every User event that reaches the handler, the one that threw included, because the
    // count rises before the throw. So two posted events give 2.
    int events = 0;

protected:
    // Other event types go to QObject as usual. Only the first User event throws, and each later
    // one is accepted.
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User) {
            return QObject::event(event);
        }
        if (++events == 1) {
            throw std::runtime_error("the test's own fault");
        }
        return true;
    }
};

// Counts the paint events of one control, and the part each repainted.
struct PaintCounter : QObject {
    // Paint events seen since construction. Each test compares it with the count it expects after
    // processing events.
    int paints = 0;
    // The union of all regions repainted. A test may clear it to look only at the next repaint.
    QRegion painted;
    // Events still queued are processed before the filter goes in, so paints left over from
    // showing the window are not counted.
    explicit PaintCounter(QWidget *control)
    {
        QCoreApplication::processEvents();  // whatever was still to paint
        control->installEventFilter(this);
    }
    // Returns false so that each paint still reaches the control. The filter only watches.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        return false;
    }
};

}  // namespace

// QTest runs each private slot as a test case, with init before it and cleanup after it. Each case
// therefore gets a fresh window and freshly reset program state.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsLieAsLaidOut_data();
    void controlsLieAsLaidOut();
    void slidersHaveTheirRangeAndPosition_data();
    void slidersHaveTheirRangeAndPosition();
    void windowIsFixedCentredAndCaptioned();
    void faceplateLiesBeneathEverything();
    void focusMovesInLayoutOrder();
    void timersRunFromTheStart();

    void eachClickDeliversItsKey_data();
    void eachClickDeliversItsKey();
    void secondClickBeforeAPassIsDropped();
    void slidersSetInputsAndLabels();
    void checkBoxesAreReadEveryPass();
    void lampFlashesUntilAcknowledged();
    void lcdIsPaintedOnlyWhenItsPictureChanges();
    void lampIsPaintedOnlyWhenItsColourChanges();

    void onWhileOnRestartsWithoutASecondLoop();
    void closeWhileOnWaitsForOff();
    void closeWhileOffClosesAtOnce();
    void escapedExceptionIsShownAndTheProgramGoesOn();

private:
    // The window under test. It is created in init and destroyed in cleanup.
    std::unique_ptr<TForm1> form;
};

void WindowTest::init()
{
    // Program state is reset before the window is built, so nothing a previous case changed
    // carries over.
    ResetToProgramStart();
    form = std::make_unique<TForm1>();
    form->show();
    // The window is only shown, not activated. Cases that need keyboard focus activate it
    // themselves.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void WindowTest::cleanup() { form.reset(); }

void WindowTest::controlsLieAsLaidOut_data()
{
    QTest::addColumn<QString>("kind");
    // Positions are relative to each control's parent. An empty geometry, such as the labels' zero
    // width and height, means the size must equal the control's size hint.
    QTest::addColumn<QRect>("geometry");  // an empty size: the size of the caption
    QTest::addColumn<QString>("caption");
    const struct {
        const char *name;
        const char *kind;
        QRect geometry;
        const char *caption;
    } layout[] = {
        {"Image2", "Picture", {0, 0, 336, 323}, nullptr},
        {"Shape1", "CircleShape", {154, 16, 29, 29}, nullptr},
        {"Panel1", "QFrame", {39, 92, 259, 131}, nullptr},
        {"Image1", "Picture", {1, 1, 257, 129}, nullptr},  // inside Panel1
        {"Image3", "ClickArea", {73, 240, 49, 49}, nullptr},
        {"Image5", "ClickArea", {144, 253, 49, 49}, nullptr},
        {"Image6", "ClickArea", {213, 240, 49, 49}, nullptr},
        {"Button3", "QPushButton", {88, 295, 61, 25}, "Clockwise"},
        {"Button4", "QPushButton", {184, 295, 73, 25}, "AntiClockwise"},
        {"Button1", "QPushButton", {24, 328, 129, 49}, "ON"},
        {"Button2", "QPushButton", {176, 328, 137, 49}, "OFF"},
        {"Label1", "QLabel", {344, 16, 0, 0}, "Pressure"},
        {"Label13", "QLabel", {392, 16, 0, 0}, "0"},
        {"TrackBar1", "QSlider", {416, 8, 201, 45}, nullptr},
        {"Label2", "QLabel", {344, 48, 0, 0}, "RPM"},
        {"Label3", "QLabel", {392, 48, 0, 0}, "0"},
        {"TrackBar2", "QSlider", {416, 40, 201, 45}, nullptr},
        {"Label4", "QLabel", {344, 80, 0, 0}, "TEMP"},
        {"Label5", "QLabel", {392, 80, 0, 0}, "0"},
        {"TrackBar3", "QSlider", {416, 72, 201, 45}, nullptr},
        {"CheckBox2", "QCheckBox", {360, 128, 97, 17}, "Calibrate"},
        {"CheckBox3", "QCheckBox", {472, 128, 97, 17}, "KeyFast"},
        {"StatusBar1", "QStatusBar", {0, 385, 621, 19}, nullptr},
    };
    // Each row is tagged with the control's object name. The test finds the control by that tag.
    for (const auto &control : layout) {
        QTest::newRow(control.name) << control.kind << control.geometry << control.caption;
    }
}

void WindowTest::controlsLieAsLaidOut()
{
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    // findChild searches recursively, so Image1 is found inside Panel1, and its position {1, 1} is
    // relative to Panel1.
    const auto *control = form->findChild<QWidget *>(QTest::currentDataTag());
    QVERIFY(control != nullptr);
    // inherits checks the class name, so the custom kinds (Picture, ClickArea, CircleShape) are
    // matched by name as well.
    QVERIFY(control->inherits(kind.toLatin1()));
    QVERIFY(control->isVisible());
    QCOMPARE(control->pos(), geometry.topLeft());
    // For a label with an empty row geometry, such as Label1 at {344, 16, 0, 0}, the size is
    // compared with sizeHint, which follows its caption.
    QCOMPARE(control->size(), geometry.isEmpty() ? control->sizeHint() : geometry.size());
    // Rows with no caption leave the text unchecked.
    if (!caption.isNull()) {
        QCOMPARE(control->property("text").toString(), caption);
    }
}

void WindowTest::slidersHaveTheirRangeAndPosition_data()
{
    QTest::addColumn<int>("position");
    // Starting positions: the pressure and RPM sliders start at 1 and the temperature slider at 0.
    QTest::newRow("TrackBar1") << 1;
    QTest::newRow("TrackBar2") << 1;
    QTest::newRow("TrackBar3") << 0;
}

void WindowTest::slidersHaveTheirRangeAndPosition()
{
    QFETCH(int, position);
    const auto *slider = form->findChild<QSlider *>(QTest::currentDataTag());
    QVERIFY(slider != nullptr);
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    // The range is 0 to 4096 inclusive. The End key test below relies on 4096 being the maximum.
    QCOMPARE(slider->maximum(), 4096);
    QCOMPARE(slider->value(), position);
    QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
}

void WindowTest::windowIsFixedCentredAndCaptioned()
{
    QCOMPARE(form->windowTitle(), QString("Corvane QVX-7"));
    // Equal minimum and maximum sizes make the window fixed at 621 by 404. Together with the
    // missing maximize hint, the user cannot resize it.
    QCOMPARE(form->size(), QSize(621, 404));
    QCOMPARE(form->minimumSize(), QSize(621, 404));
    QCOMPARE(form->maximumSize(), QSize(621, 404));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Placed as the window system places windows: the frame's corner where
    // the client area would lie centred on the screen.
    QRect centred(QPoint(), form->size());
    // A rectangle of the window's size is centred on the screen's available area. Its top-left
    // corner is where the window must lie.
    centred.moveCenter(form->screen()->availableGeometry().center());
    QCOMPARE(form->pos(), centred.topLeft());
    QCOMPARE(form->font().families().value(0), QString("MS Sans Serif"));
    QCOMPARE(form->font().pixelSize(), 11);
    QVERIFY(form->StatusBar1->currentMessage().isEmpty());
    QCOMPARE(Lamp(*form), Red);  // red until the first pass
}

void WindowTest::faceplateLiesBeneathEverything()
{
    QWidget *lowest = nullptr;
    // children() lists widgets in stacking order, bottom first, so the first widget child is the
    // lowest. Non-widget children such as timers are skipped.
    for (QObject *child : form->children()) {
        if ((lowest = qobject_cast<QWidget *>(child)) != nullptr) {
            break;
        }
    }
    QCOMPARE(lowest, form->Image2);
    QVERIFY(!form->Image2->image().isNull());
    QCOMPARE(form->Image2->image().size(), QSize(336, 323));

    // What a click in the middle of each control over the faceplate hits.
    const std::pair<QWidget *, QWidget *> tops[] = {
        {form->Shape1, form->Shape1}, {form->Panel1, form->Image1}, {form->Image3, form->Image3},
        {form->Image5, form->Image5}, {form->Image6, form->Image6},
    };
    for (const auto &[control, top] : tops) {
        // Each control's geometry is in the window's coordinates. Panel1's middle hits Image1,
        // which fills Panel1's inside, while the others hit themselves.
        QCOMPARE(form->childAt(control->geometry().center()), top);
    }
}

void WindowTest::focusMovesInLayoutOrder()
{
    // Focus only moves within the active window, so the case activates it first.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // The order ends with Button1 again, so the last Tab checks that the focus chain wraps round.
    const std::vector<QWidget *> order = {
        form->Button1, form->Button2, form->TrackBar1, form->CheckBox2, form->CheckBox3,
        form->Button3, form->Button4, form->TrackBar2, form->TrackBar3, form->Button1,
    };
    QCOMPARE(QApplication::focusWidget(), form->Button1);  // where the focus starts
    // Each Tab is sent to whichever widget holds the focus now. A failure names both where the
    // focus should have come from and where it went.
    for (size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == order[i],
                 qPrintable(QString("after %1 the focus is on %2")
                                .arg(Name(order[i - 1]), Name(QApplication::focusWidget()))));
    }
}

void WindowTest::timersRunFromTheStart()
{
    // Timer1 ticks every 100 ms, Timer2 every 500 ms and SecondTimer every second.
    const std::pair<QTimer *, int> timers[] = {{form->Timer1, 100}, {form->Timer2, 500}, {form->SecondTimer, 1000}};
    for (const auto &[timer, interval] : timers) {
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), interval);
    }
    // Their ticks reach the instrument while it is off.
    SimulatedInputs.RpmPulseInput = 300;
    // The QTRY macros process events while they poll, so the timers fire during the wait. Each
    // wait allows five seconds, well over each timer's interval.
    QTRY_COMPARE_WITH_TIMEOUT(SimulatedInputs.RpmLatchedPulses, 300u, 5000);  // Timer2
    QTRY_COMPARE_WITH_TIMEOUT(UiState.SecondTick, uint8_t{1}, 5000);          // the second tick
    QTRY_COMPARE_WITH_TIMEOUT(UiState.FlashPhase, uint8_t{1}, 5000);          // the 11th tick of Timer1
}

void WindowTest::eachClickDeliversItsKey_data()
{
    QTest::addColumn<QString>("control");
    // Keys are kept as int, so the column and the comparison work without registering the key
    // enum.
    QTest::addColumn<int>("key");
    QTest::newRow("knob") << "Image5" << int{KeySelect};
    QTest::newRow("Clockwise") << "Button3" << int{KeyKnobCw};
    QTest::newRow("AntiClockwise") << "Button4" << int{KeyKnobCcw};
    QTest::newRow("left push button") << "Image3" << int{KeyLeft};
    QTest::newRow("right push button") << "Image6" << int{KeyRight};
}

void WindowTest::eachClickDeliversItsKey()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    auto *target = form->findChild<QWidget *>(control);
    // The click is made where a user would click. The widget on top there must be the target
    // itself, so nothing covers it.
    QCOMPARE(ClickPoint(*form, target), target);
    // While the instrument is off the key is pending at once, with no loop pass needed.
    QCOMPARE(int{UiState.PendingKey}, key);
}

void WindowTest::secondClickBeforeAPassIsDropped()
{
    // While off: the first click stays until a screen consumes it.
    Click(form->Image6);
    // A second key while one is pending is dropped, so KeyRight from Image6 survives the click on
    // Image5.
    Click(form->Image5);
    QCOMPARE(UiState.PendingKey, KeyRight);

    // While on: two clicks handled in one event processing; the pass after
    // them consumes the first, and the second is gone.
    const PendingKeys keys = InputsBeforeAPass(*form, [&] {
        Click(form->Image6);
        Click(form->Image5);
    });
    QVERIFY2(keys.failure.isEmpty(), qPrintable(keys.failure));
    QCOMPARE(keys.afterInputs, KeyRight);
    // The pass consumed KeyRight, and KeySelect is not pending afterwards, so it was dropped
    // rather than queued.
    QCOMPARE(keys.afterPass, KeyNone);
}

void WindowTest::slidersSetInputsAndLabels()
{
    // The converter sliders set their input and label at once, on or off.
    form->TrackBar3->setValue(2048);
    // The temperature slider sets its input and its label in its own change handler, with no pass
    // needed.
    QCOMPARE(SimulatedInputs.TemperatureAdcInput, 2048u);
    QCOMPARE(form->Label5->text(), QString("2048"));
    form->TrackBar1->setFocus();
    // End moves the slider to its maximum, 4096, as a key press would.
    QTest::keyClick(form->TrackBar1, Qt::Key_End);
    QCOMPARE(SimulatedInputs.PressureAdcInput, 4096u);
    QCOMPARE(form->Label13->text(), QString("4096"));
    // The label's size follows its longer text, as the empty row geometry in the layout table
    // requires.
    QCOMPARE(form->Label13->size(), form->Label13->sizeHint());  // the label grew with its text

    // The RPM slider is read by the loop's passes only.
    form->TrackBar2->setValue(300);
    // While off, the RPM label keeps 0 even though the slider moved to 300.
    QCOMPARE(form->Label3->text(), QString("0"));
    QString beforePass;
    QString afterPass;
    uint32_t period = 0;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] {
            form->TrackBar2->setValue(1200);
            // The passes before this step already read 300. The label still shows 300 because no
            // pass has run since the slider moved to 1200.
            beforePass = form->Label3->text();
        }),
        NextPass(*form),
        Do([&] {
            afterPass = form->Label3->text();
            period = SimulatedInputs.RpmPeriodInput;
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(beforePass, QString("300"));
    QCOMPARE(afterPass, QString("1200"));
    // The period input is set by the same pass that updates the label. For 1200 on the slider the
    // test expects 24000.
    QCOMPARE(period, 24000u);
}

void WindowTest::checkBoxesAreReadEveryPass()
{
    // One pair is recorded before any click and one after the pass that follows each change.
    std::vector<std::pair<uint8_t, uint8_t>> seen;  // CalibrateMode and AdjustStep after each change
    const auto record = [&] { seen.emplace_back(UiState.CalibrateMode, UiState.AdjustStep); };
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do(record),
        Do([&] { Click(form->CheckBox2); }),
        NextPass(*form),
        Do(record),
        Do([&] { Click(form->CheckBox3); }),
        NextPass(*form),
        Do(record),
        Do([&] {
            Click(form->CheckBox2);
            Click(form->CheckBox3);
        }),
        NextPass(*form),
        Do(record),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Calibrate starts off with a step of 1. Ticking Calibrate sets mode 1, ticking KeyFast sets
    // step 10, and unticking both in one event processing restores {0, 1} after a single pass.
    const std::vector<std::pair<uint8_t, uint8_t>> expected = {{0, 1}, {1, 1}, {1, 10}, {0, 1}};
    QCOMPARE(seen, expected);
}

void WindowTest::lampFlashesUntilAcknowledged()
{
    // Switched on, the instrument reads a pressure of 0, below its low alarm.
    bool alarmUnacknowledged = false;
    bool sawRed = false;
    bool sawMaroonAfterRed = false;
    int phaseChanges = 0;
    uint8_t phase = 0;
    bool redAfterAcknowledging = false;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        NextPass(*form),
        [&] {
            // An alarm is unacknowledged when a raised flag has no matching acknowledged bit.
            alarmUnacknowledged = (AlarmFlags & ~AlarmAcknowledged) != 0;
            // sawRed stays true once seen, but sawMaroonAfterRed is taken afresh on each call. The
            // step ends once the lamp goes dark after being red, or at once when no alarm is
            // unacknowledged. In the second case it fails afterwards.
            sawRed = sawRed || Lamp(*form) == Red;
            sawMaroonAfterRed = sawRed && Lamp(*form) == Maroon;
            return !alarmUnacknowledged || sawMaroonAfterRed;
        },
        Do([&] {
            // Every raised flag is acknowledged directly, without a key press, and the current
            // flash phase is noted.
            AlarmAcknowledged = AlarmFlags;  // as the run-mode screen does on a key
            phase = UiState.FlashPhase;
        }),
        NextPass(*form),
        [&] {
            // Both flash phases go by with the lamp dark.
            redAfterAcknowledging = redAfterAcknowledging || Lamp(*form) != Maroon;
            // The step ends after the flash phase has changed twice. That covers both phases, and
            // any colour other than Maroon seen in that time is a failure.
            if (UiState.FlashPhase != phase) {
                phase = UiState.FlashPhase;
                ++phaseChanges;
            }
            return phaseChanges == 2;
        },
        NextPass(*form),
        Do([&] { redAfterAcknowledging = redAfterAcknowledging || Lamp(*form) != Maroon; }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(alarmUnacknowledged);
    QVERIFY(sawRed);
    QVERIFY(sawMaroonAfterRed);
    QVERIFY(!redAfterAcknowledging);
}

// Most passes present the frame before them again; the LCD is painted only
// when its picture changed, and only where.
void WindowTest::lcdIsPaintedOnlyWhenItsPictureChanges()
{
    // PresentFrame is called directly here, without the instrument running. Each call counts as a
    // presented frame.
    PaintCounter counter(form->Image1);

    ClearFrame();
    PutPixel(0, 0, PixelSet);
    PresentFrame();
    // Presenting only schedules a paint. The picture is already updated, and the paint happens
    // when events are next processed.
    QCOMPARE(counter.paints, 0);  // nothing is painted while a pass runs
    QCOMPARE(form->Image1->image().pixel(1, 1), qRgb(0, 0, 0));
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
    // Each frame pixel covers a 2 by 2 block of the LCD picture, so pixel (0, 0) fills (0, 0) to
    // (1, 1).
    QVERIFY(counter.painted.contains(QRect(0, 0, 2, 2)));

    PresentFrame();
    QCoreApplication::processEvents();
    // The same frame presented again schedules no paint.
    QCOMPARE(counter.paints, 1);

    PutPixel(127, 63, PixelSet);
    // The region is cleared so only the next repaint is examined.
    counter.painted = {};
    PresentFrame();
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 2);
    QCOMPARE(form->Image1->image().pixel(255, 127), qRgb(0, 0, 0));
    // Pixel (127, 63) maps to 254 to 255 across and 126 to 127 down. Only that block is repainted,
    // not the earlier pixel at the origin.
    QVERIFY(counter.painted.contains(QRect(254, 126, 2, 2)));
    QVERIFY(!counter.painted.contains(QPoint(0, 0)));
    QCOMPARE(form->presentedFrames(), uint64_t{3});  // every pass still counts
}

// The lamp is set every pass; it is painted only when its colour changes.
void WindowTest::lampIsPaintedOnlyWhenItsColourChanges()
{
    // The lamp starts red as the window opened, so setting red first paints nothing. Only each
    // change of colour adds a paint.
    PaintCounter counter(form->Shape1);
    const struct {
        LampColour colour;
        int paints;
    } steps[] = {
        {LampColour::Red, 0},  // red as the window opened
        {LampColour::Maroon, 1},
        {LampColour::Maroon, 1},
        {LampColour::Red, 2},
        {LampColour::Red, 2},
    };
    for (const auto &step : steps) {
        SetLampColour(step.colour);
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, step.paints);
    }
}

void WindowTest::onWhileOnRestartsWithoutASecondLoop()
{
    bool splashAgain = false;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] {
            UiState.CurrentScreen = StandInScreen;
            Click(form->Button1);
        }),
        [&] {
            // The restart plays the splash, then sets the run-mode screen.
            splashAgain = splashAgain || (UiState.CurrentScreen == StandInScreen && FrameHasSetPixels());
            // The step ends once the restart has set the run-mode screen. RunWhileOn then clicks
            // OFF once, and it reports a failure if frames keep coming after that.
            return RunModeRunning();
        },
    });
    // One OFF has ended it, or the script would have said so.
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(splashAgain);
}

void WindowTest::closeWhileOnWaitsForOff()
{
    // Starts true and false as the failing values, so a step that never runs makes the checks
    // fail.
    bool closed = true;
    bool visibleAfterClose = false;
    bool runningAfterClose = false;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] { closed = form->close(); }),
        NextPass(*form),
        NextPass(*form),
        Do([&] {
            visibleAfterClose = form->isVisible();
            runningAfterClose = InstrumentOn();
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // close() refuses while the instrument is on. The window stays shown and the loop keeps
    // running two passes later.
    QVERIFY(!closed);
    QVERIFY(visibleAfterClose);
    QVERIFY(runningAfterClose);
    // Checked after OFF ended the loop, when the refused close has taken effect.
    QVERIFY(!form->isVisible());  // OFF ended the loop, and the window closed
}

void WindowTest::closeWhileOffClosesAtOnce()
{
    // While off, close() succeeds and hides the window at once.
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
}

void WindowTest::escapedExceptionIsShownAndTheProgramGoesOn()
{
    QString shown;
    QTimer answer;
    // Every 10 ms, the timer looks for a modal message box. It records the box's text and accepts
    // it, so the test is not blocked on the box.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    answer.start();
    Thrower thrower;
    // postEvent takes ownership of the event. The exception is thrown when the event is delivered
    // later in the event loop.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
    // The box must show the exception's own message text.
    QCOMPARE(shown, QString("the test's own fault"));

    // The program goes on handling events, the window's among them.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // The second event reaches the same object and is handled normally, so event handling went on
    // after the exception.
    QTRY_COMPARE_WITH_TIMEOUT(thrower.events, 2, 5000);
    Click(form->Image5);
    QCOMPARE(UiState.PendingKey, KeySelect);
}

int main(int argc, char **argv)
{
    // Runs on the offscreen platform unless the environment chooses another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The program's own application object is constructed before the test runs. QTest then
    // executes the slots under it.
    Application application(argc, argv);
    WindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
