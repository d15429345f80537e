// The window beyond its layout, on the real TForm1: the keyboard and the mouse
// wheel on the panel, the LCD image's context menu (save, copy, record), and
// journeys recorded by hand and replayed by qvx7-run. Runs on the offscreen
// platform.

#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "firmware/graphics/framebuffer.h"
#include "firmware/measure/readings.h"
#include "firmware/measure/settings.h"
#include "firmware/state/flight_timers.h"
#include "firmware/state/panel.h"
#include "firmware/state/simulated_inputs.h"
#include "firmware/state/ui_state.h"
#include "host/state_fields.h"
#include "host/lcd_colours.h"
#include "host/lcd_picture.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/qt/application.h"
#include "host/qt/controls.h"
#include "host/qt/pcmain.h"
#include "host/qt/scenario_recorder.h"
#include "tests/gui/replay_state.h"
#include "tests/gui/window_script.h"

namespace {

const QRgb Dark = qRgb(LcdDarkColour.red, LcdDarkColour.green, LcdDarkColour.blue);
const QRgb Clear = qRgb(LcdClearColour.red, LcdClearColour.green, LcdClearColour.blue);

// The window's dialog or message of a kind that is open. None of them holds
// the caller in a loop of its own, so one is there as soon as the key or menu
// item that opens it has been handled.
template <typename Dialog>
Dialog *OpenDialog(TForm1 &form)
{
    for (Dialog *dialog : form.findChildren<Dialog *>()) {
        if (dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Chooses `path` in the open file dialog, or cancels it for an empty one.
bool ChooseFile(TForm1 &form, const QString &path)
{
    auto *dialog = OpenDialog<QFileDialog>(form);
    if (dialog == nullptr) {
        return false;
    }
    if (path.isEmpty()) {
        dialog->reject();
        return true;
    }
    // Typed into the name field, as the user would: selectFile races the
    // dialog's own look at the folder.
    dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
    static_cast<QDialog *>(dialog)->accept();  // the file dialog's own, which reads the field
    return true;
}

// The text of the open message box, which is then answered with `button`;
// empty if no box is open.
QString AnswerMessage(TForm1 &form, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    auto *box = OpenDialog<QMessageBox>(form);
    if (box == nullptr) {
        return {};
    }
    const QString text = box->text();
    box->button(button)->click();
    return text;
}

QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file whose owner made it read-only, holding `content`.
bool WriteReadOnly(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

// A key pressed and released where the focus is, or on the window when no
// control has it. The window is made active first, as a desktop makes it
// again once a dialog has closed; the offscreen platform leaves none active.
void PressKey(TForm1 &form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (!form.isActiveWindow()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &form, Qt::Key(key), modifiers);
}

// A wheel event over a control, with the wheel's angle in eighths of a degree.
void TurnWheel(QWidget *control, QPoint angle, bool inverted = false)
{
    const QPointF middle = control->rect().center();
    QWheelEvent event(middle, control->mapToGlobal(middle), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, inverted);
    QApplication::sendEvent(control, &event);
}

// A frame with every kind of pixel: the four corners, page edges, and random
// bits between.
LcdFrame TestFrame()
{
    LcdFrame frame{};
    std::mt19937 random(16);
    for (uint8_t &byte : frame) {
        byte = static_cast<uint8_t>(random());
    }
    frame[0] |= 0x01;                       // (0, 0)
    frame[LcdWidth - 1] |= 0x01;            // (127, 0)
    frame[7 * LcdWidth] |= 0x80;            // (0, 63)
    frame[7 * LcdWidth + 127] &= 0x7F;      // (127, 63) clear
    return frame;
}

void ShowFrame(const LcdFrame &frame)
{
    std::memcpy(FrameBuffer, frame.data(), frame.size());
    PresentFrame();
}

// Where a picture of the display differs from the frame at a scale, or an
// empty text.
QString PictureDifference(const QImage &picture, const LcdFrame &frame, int scale)
{
    if (picture.size() != QSize(LcdWidth * scale, LcdHeight * scale)) {
        return QString("the picture is %1 x %2").arg(picture.width()).arg(picture.height());
    }
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb expected = LcdPixelDark(frame, x / scale, y / scale) ? Dark : Clear;
            if (picture.pixel(x, y) != expected) {
                return QString("picture pixel (%1, %2) is %3").arg(x).arg(y).arg(picture.pixel(x, y), 8, 16);
            }
        }
    }
    return {};
}

QAbstractButton *Control(TForm1 &form, const QString &name) { return form.findChild<QAbstractButton *>(name); }

}  // namespace

class WindowExtrasTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keysClickTheirControl_data();
    void keysClickTheirControl();
    void focusedSliderKeepsItsArrows();
    void keysWithOtherModifiersAreNotThePanels();
    void heldKeysRepeatOnlyTheKnob();
    void firstClickWinsThroughTheKeyboard();
    void wheelTurnsTheKnob_data();
    void wheelTurnsTheKnob();
    void toolTipsNameTheKeys();

    void savedPicturesShowTheFrame_data();
    void savedPicturesShowTheFrame();
    void savingSaysWhatCannotBeWritten_data();
    void savingSaysWhatCannotBeWritten();
    void savingAsksBeforeReplacingEitherFile_data();
    void savingAsksBeforeReplacingEitherFile();
    void saveDialogLeavesTheInstrumentRunning();
    void copyPutsTheLargePictureOnTheClipboard();
    void contextMenuOffersSaveCopyAndRecord();

    void recordingShowsWhileItRuns();
    void recordingRefusesAFileItCannotWrite();
    void recordingIsPutInPlaceWhenItStops();
    void malformedServiceCodeIsToldAndIgnored();
    void recordedJourneyReplaysToTheSameState_data();
    void recordedJourneyReplaysToTheSameState();
    void recordingStartsFromTheWindowsInputs();

    void closeWhileOnSaysToSwitchOff();

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;
};

void WindowExtrasTest::init()
{
    QVERIFY(OpenWindow(form, folder));
}

void WindowExtrasTest::cleanup()
{
    form.reset();
    folder.reset();
}

void WindowExtrasTest::keysClickTheirControl_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pendingKey");
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *control;
        KeyEvent pendingKey;
    } keys[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier, "Image3", KeyLeft},
        {"F2", Qt::Key_F2, Qt::NoModifier, "Image6", KeyRight},
        {"Return", Qt::Key_Return, Qt::NoModifier, "Image5", KeySelect},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "Image5", KeySelect},
        {"Space", Qt::Key_Space, Qt::NoModifier, "Image5", KeySelect},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, "Button3", KeyKnobCw},
        {"plus", Qt::Key_Plus, Qt::ShiftModifier, "Button3", KeyKnobCw},
        {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, "Button3", KeyKnobCw},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "Button4", KeyKnobCcw},
        {"minus", Qt::Key_Minus, Qt::NoModifier, "Button4", KeyKnobCcw},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, "Button4", KeyKnobCcw},
    };
    // No control, a push button, a check box and a slider: Space would click
    // the first two of them, and Page Up and Down page the slider.
    const char *focuses[] = {"Form1", "Button2", "Button3", "CheckBox2", "TrackBar1"};
    for (const char *focus : focuses) {
        for (const auto &key : keys) {
            QTest::addRow("%s on %s", key.name, focus)
                << focus << key.key << int(key.modifiers) << key.control << int{key.pendingKey};
        }
    }
}

void WindowExtrasTest::keysClickTheirControl()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, control);
    QFETCH(int, pendingKey);
    if (focus == form->objectName()) {
        if (QWidget *focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else {
        auto *focused = form->findChild<QWidget *>(focus);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
    }
    QSignalSpy clicks(Control(*form, control), &QAbstractButton::clicked);
    // What the focused control would do with the key for itself.
    QSignalSpy off(form->Button2, &QAbstractButton::clicked);
    QSignalSpy calibrate(form->CheckBox2, &QCheckBox::toggled);
    QSignalSpy slider(form->TrackBar1, &QSlider::valueChanged);

    PressKey(*form, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(int{UiState.PendingKey}, pendingKey);
    QCOMPARE(off.count(), 0);
    QCOMPARE(calibrate.count(), 0);
    QCOMPARE(slider.count(), 0);
    QCOMPARE(UiState.PowerOffRequested, uint8_t{0});
}

void WindowExtrasTest::focusedSliderKeepsItsArrows()
{
    form->TrackBar1->setFocus();
    QSignalSpy cw(form->Button3, &QAbstractButton::clicked);
    QSignalSpy ccw(form->Button4, &QAbstractButton::clicked);
    const std::pair<int, int> steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Up, 3}, {Qt::Key_Left, 2}, {Qt::Key_Down, 1}};
    for (const auto &[key, position] : steps) {
        PressKey(*form, key);
        QCOMPARE(form->TrackBar1->value(), position);
    }
    QCOMPARE(SimulatedInputs.PressureAdcInput, 1u);
    QCOMPARE(cw.count() + ccw.count(), 0);
    QCOMPARE(UiState.PendingKey, KeyNone);
}

void WindowExtrasTest::keysWithOtherModifiersAreNotThePanels()
{
    form->Button3->setFocus();
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_F1, Qt::ControlModifier}, {Qt::Key_F2, Qt::AltModifier}, {Qt::Key_PageUp, Qt::ControlModifier},
        {Qt::Key_Minus, Qt::ControlModifier}, {Qt::Key_Return, Qt::AltModifier},
    };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char *name : {"Image3", "Image5", "Image6", "Button3", "Button4"}) {
        spies.push_back(std::make_unique<QSignalSpy>(Control(*form, name), &QAbstractButton::clicked));
    }
    for (const auto &[key, modifiers] : keys) {
        PressKey(*form, key, modifiers);
    }
    for (const auto &spy : spies) {
        QCOMPARE(spy->count(), 0);
    }
    QCOMPARE(UiState.PendingKey, KeyNone);
}

void WindowExtrasTest::heldKeysRepeatOnlyTheKnob()
{
    // A held key repeats its press: the knob goes on turning, while a push
    // button or the knob's press is one click a stroke.
    const std::tuple<int, const char *, int> keys[] = {
        {Qt::Key_F1, "Image3", 0}, {Qt::Key_Return, "Image5", 0}, {Qt::Key_PageUp, "Button3", 1},
        {Qt::Key_Minus, "Button4", 1},
    };
    for (const auto &[key, control, clicks] : keys) {
        QSignalSpy spy(Control(*form, control), &QAbstractButton::clicked);
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(form.get(), &repeat);
        QVERIFY2(spy.count() == clicks, control);
        UiState.PendingKey = KeyNone;
    }
}

void WindowExtrasTest::firstClickWinsThroughTheKeyboard()
{
    // While off, a key, a click and the wheel all wait behind the first.
    PressKey(*form, Qt::Key_F2);
    QCOMPARE(ClickPoint(*form, form->Image3), form->Image3);
    PressKey(*form, Qt::Key_Return);
    TurnWheel(form->Image5, {0, 120});
    QCOMPARE(UiState.PendingKey, KeyRight);
    UiState.PendingKey = KeyNone;
    QCOMPARE(ClickPoint(*form, form->Image5), form->Image5);
    PressKey(*form, Qt::Key_F1);
    QCOMPARE(UiState.PendingKey, KeySelect);

    // While on: two keys in one event processing; the pass after them
    // consumes the first, and the second is gone.
    const PendingKeys keys = InputsBeforeAPass(*form, [&] {
        PressKey(*form, Qt::Key_PageDown);
        PressKey(*form, Qt::Key_F1);
    });
    QVERIFY2(keys.failure.isEmpty(), qPrintable(keys.failure));
    QCOMPARE(keys.afterInputs, KeyKnobCcw);
    QCOMPARE(keys.afterPass, KeyNone);
}

void WindowExtrasTest::wheelTurnsTheKnob_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<QList<QPoint>>("angles");  // eighths of a degree, positive away from the user
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("clockwise");
    QTest::addColumn<int>("anticlockwise");
    QTest::addColumn<int>("pendingKey");
    using Angles = QList<QPoint>;
    QTest::newRow("a notch away") << "Image5" << Angles{{0, 120}} << false << 1 << 0 << int{KeyKnobCw};
    QTest::newRow("a notch towards") << "Image5" << Angles{{0, -120}} << false << 0 << 1 << int{KeyKnobCcw};
    QTest::newRow("a touchpad's small steps") << "Image5" << Angles{{0, 50}, {0, 40}, {0, 30}} << false << 1 << 0
                                              << int{KeyKnobCw};
    QTest::newRow("less than a notch, then back") << "Image5" << Angles{{0, 90}, {0, -90}} << false << 0 << 0
                                                  << int{KeyNone};
    QTest::newRow("two notches at once") << "Image5" << Angles{{0, 240}} << false << 2 << 0 << int{KeyKnobCw};
    QTest::newRow("inverted by the desktop") << "Image5" << Angles{{0, -120}} << true << 1 << 0 << int{KeyKnobCw};
    QTest::newRow("sideways") << "Image5" << Angles{{120, 0}} << false << 0 << 0 << int{KeyNone};
    QTest::newRow("over a push button") << "Image6" << Angles{{0, 120}} << false << 0 << 0 << int{KeyNone};
    QTest::newRow("over the display") << "Image1" << Angles{{0, -120}} << false << 0 << 0 << int{KeyNone};
}

void WindowExtrasTest::wheelTurnsTheKnob()
{
    QFETCH(QString, over);
    QFETCH(QList<QPoint>, angles);
    QFETCH(bool, inverted);
    QFETCH(int, clockwise);
    QFETCH(int, anticlockwise);
    QFETCH(int, pendingKey);
    QSignalSpy cw(form->Button3, &QAbstractButton::clicked);
    QSignalSpy ccw(form->Button4, &QAbstractButton::clicked);
    for (QPoint angle : angles) {
        TurnWheel(form->findChild<QWidget *>(over), angle, inverted);
    }
    QCOMPARE(cw.count(), clockwise);
    QCOMPARE(ccw.count(), anticlockwise);
    QCOMPARE(int{UiState.PendingKey}, pendingKey);
}

void WindowExtrasTest::toolTipsNameTheKeys()
{
    const std::pair<const char *, QStringList> controls[] = {
        {"Image3", {"Left push button", "F1"}},
        {"Image6", {"Right push button", "F2"}},
        {"Image5", {"knob", "Enter", "Space", "wheel"}},
        {"Button3", {"clockwise", "Page Up", "+"}},
        {"Button4", {"anticlockwise", "Page Down", "-"}},
    };
    for (const auto &[name, words] : controls) {
        const QString tip = form->findChild<QWidget *>(name)->toolTip();
        for (const QString &word : words) {
            QVERIFY2(tip.contains(word), qPrintable(QString("%1: \"%2\" lacks \"%3\"").arg(name, tip, word)));
        }
    }
}

void WindowExtrasTest::savedPicturesShowTheFrame_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("small");
    QTest::addColumn<QString>("large");
    QTest::newRow("a PNG name") << "display.png" << "display.png" << "display@4x.png";
    QTest::newRow("a name alone") << "display" << "display.png" << "display@4x.png";
    QTest::newRow("a capital extension") << "Display.PNG" << "Display.PNG" << "Display@4x.PNG";
}

void WindowExtrasTest::savedPicturesShowTheFrame()
{
    QFETCH(QString, chosen);
    QFETCH(QString, small);
    QFETCH(QString, large);
    const LcdFrame frame = TestFrame();
    ShowFrame(frame);
    PressKey(*form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, folder->filePath(chosen)));
    QCOMPARE(OpenDialog<QMessageBox>(*form), nullptr);  // nothing to ask, nothing went wrong

    const std::pair<QString, int> pictures[] = {{small, 1}, {large, 4}};
    for (const auto &[name, scale] : pictures) {
        const QImage picture(folder->filePath(name), "PNG");
        QVERIFY2(!picture.isNull(), qPrintable(name + " was not written"));
        const QString difference = PictureDifference(picture, frame, scale);
        QVERIFY2(difference.isEmpty(), qPrintable(name + ": " + difference));
    }
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files).size(), 2);
}

// A failed save writes neither picture, and leaves what stood at either name
// byte for byte as it was, with nothing beside it.
void WindowExtrasTest::savingSaysWhatCannotBeWritten_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("obstacle");  // a folder, or a read-only file
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder at the larger name") << "display.png" << "display@4x.png" << false << "Is a directory";
    QTest::newRow("a folder at the name alone") << "display" << "display.png" << false << "Is a directory";
    QTest::newRow("a read-only larger picture") << "display" << "display@4x.png" << true << "Permission denied";
    QTest::newRow("a read-only picture") << "display.png" << "display.png" << true << "Permission denied";
}

void WindowExtrasTest::savingSaysWhatCannotBeWritten()
{
    QFETCH(QString, chosen);
    QFETCH(QString, obstacle);
    QFETCH(bool, readOnly);
    QFETCH(QString, reason);
    const QByteArray kept = "the picture saved before\n";
    const QStringList names = {"display.png", "display@4x.png"};
    for (const QString &name : names) {
        if (name != obstacle) {
            QFile file(folder->filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
        } else if (readOnly) {
            QVERIFY(WriteReadOnly(folder->filePath(name), kept));
        } else {
            QVERIFY(QDir(folder->path()).mkdir(name));
        }
    }
    ShowFrame(TestFrame());
    PressKey(*form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, folder->filePath(chosen)));
    QCOMPARE(AnswerMessage(*form),
             QString("%1 cannot be written (%2). Nothing was saved.").arg(folder->filePath(obstacle), reason));

    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), names);
    for (const QString &name : names) {
        if (name != obstacle || readOnly) {
            QCOMPARE(Content(folder->filePath(name)), kept);
        }
    }
    QVERIFY(QFileInfo(folder->filePath(obstacle)).isDir() != readOnly);

    // Cancelled, the dialog writes nothing.
    PressKey(*form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, QString()));
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), names);
}

// Either picture already there is named before anything is written, whether
// the name was chosen with .png or without; "No" leaves both as they were.
void WindowExtrasTest::savingAsksBeforeReplacingEitherFile_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("question");
    QTest::newRow("the picture") << "display.png" << QStringList{"display.png"}
                                 << "display.png already exists. Replace it?";
    QTest::newRow("the larger picture") << "display.png" << QStringList{"display@4x.png"}
                                        << "display@4x.png already exists. Replace it?";
    QTest::newRow("a name alone") << "display" << QStringList{"display.png"}
                                  << "display.png already exists. Replace it?";
    QTest::newRow("both, a name alone") << "display" << QStringList{"display.png", "display@4x.png"}
                                        << "display.png and display@4x.png already exist. Replace them?";
}

void WindowExtrasTest::savingAsksBeforeReplacingEitherFile()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, existing);
    QFETCH(QString, question);
    const QByteArray kept = "the picture saved before\n";
    for (const QString &name : existing) {
        QFile file(folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
    }
    const LcdFrame frame = TestFrame();
    ShowFrame(frame);

    PressKey(*form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, folder->filePath(chosen)));
    QCOMPARE(AnswerMessage(*form, QMessageBox::No), question);
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), existing);
    for (const QString &name : existing) {
        QCOMPARE(Content(folder->filePath(name)), kept);
    }

    PressKey(*form, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, folder->filePath(chosen)));
    QCOMPARE(AnswerMessage(*form, QMessageBox::Yes), question);
    QCOMPARE(OpenDialog<QMessageBox>(*form), nullptr);
    const std::pair<QString, int> pictures[] = {{"display.png", 1}, {"display@4x.png", 4}};
    for (const auto &[name, scale] : pictures) {
        const QString difference = PictureDifference(QImage(folder->filePath(name), "PNG"), frame, scale);
        QVERIFY2(difference.isEmpty(), qPrintable(name + ": " + difference));
    }
}

// The instrument runs on while the save dialog is open: a minute of the Hobbs
// meter, its seconds sped up, is counted in full under the dialog.
void WindowExtrasTest::saveDialogLeavesTheInstrumentRunning()
{
    constexpr int SecondMilliseconds = 10;
    QSignalSpy seconds(form->SecondTimer, &QTimer::timeout);
    const auto hobbsSeconds = [] {
        return (FlightTimers.HobbsHours * 60 + FlightTimers.HobbsMinutes) * 60 + FlightTimers.HobbsSeconds;
    };
    uint32_t atOpen = 0;
    int secondsAtOpen = 0;
    uint64_t framesAtOpen = 0;
    uint32_t minutesAtOpen = 0;
    QFileDialog *dialog = nullptr;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] { form->TrackBar2->setValue(100); }),  // 2000 rpm: the Hobbs meter runs
        [] { return Readings.Rpm >= Settings.HobbsRpm; },
        Do([&] {
            form->SecondTimer->setInterval(SecondMilliseconds);
            form->Image1->actions().value(0)->trigger();  // Save display as PNG...
            dialog = OpenDialog<QFileDialog>(*form);
            atOpen = hobbsSeconds();
            minutesAtOpen = FlightTimers.HobbsHours * 60 + FlightTimers.HobbsMinutes;
            secondsAtOpen = static_cast<int>(seconds.count());
            framesAtOpen = form->presentedFrames();
        }),
        [&] { return dialog == nullptr || seconds.count() >= secondsAtOpen + 61; },
        Do([&] {
            QVERIFY(dialog != nullptr && dialog->isVisible());
            QVERIFY(form->presentedFrames() > framesAtOpen + 61);
            // Every tick under the dialog reached a pass of its own: none lost.
            QCOMPARE(hobbsSeconds() - atOpen, static_cast<uint32_t>(seconds.count() - secondsAtOpen));
            QVERIFY(FlightTimers.HobbsHours * 60 + FlightTimers.HobbsMinutes > minutesAtOpen);
            dialog->reject();
        }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(dialog != nullptr);
}

void WindowExtrasTest::copyPutsTheLargePictureOnTheClipboard()
{
    const LcdFrame frame = TestFrame();
    ShowFrame(frame);
    QGuiApplication::clipboard()->clear();
    PressKey(*form, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    const QString difference = PictureDifference(copied, frame, 4);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void WindowExtrasTest::contextMenuOffersSaveCopyAndRecord()
{
    const LcdFrame frame = TestFrame();
    ShowFrame(frame);
    QGuiApplication::clipboard()->clear();
    const QPoint middle = form->Image1->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, form->Image1->mapToGlobal(middle));
    QApplication::sendEvent(form->Image1, &event);

    // The menu is up and the event handled: it holds nothing up while open.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (!action->isVisible()) {
            continue;  // what only a play offers
        }
        items << action->text() + "\t" + action->shortcut().toString();
        if (action->text() == "Copy display") {
            menu->setActiveAction(action);
        }
    }
    const QStringList expected = {"Save display as PNG...\tCtrl+S", "Copy display\tCtrl+C",
                                  "Record scenario...\tCtrl+R", "Play scenario...\tCtrl+O", "Play speed\t",
                                  "Readings chart\tCtrl+G",     "Record display as GIF...\t"};
    QCOMPARE(items, expected);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QGuiApplication::clipboard()->image().isNull());
    const QString difference = PictureDifference(QGuiApplication::clipboard()->image(), frame, 4);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void WindowExtrasTest::recordingShowsWhileItRuns()
{
    auto *sign = form->findChild<QLabel *>("RecordingSign");
    QVERIFY(sign != nullptr);
    QAction *record = form->Image1->actions().value(2);
    QVERIFY(!sign->isVisible());
    QVERIFY(!record->isChecked());

    // Cancelled, nothing starts.
    PressKey(*form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, QString()));
    QVERIFY(!form->Recorder->isRecording());
    QVERIFY(!record->isChecked());

    const QString path = folder->filePath("journey.scn");
    PressKey(*form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, path));
    QVERIFY(form->Recorder->isRecording());
    QVERIFY(sign->isVisible());
    QVERIFY(record->isChecked());
    // The sign lies clear of every control of the layout.
    for (QObject *child : form->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control != nullptr && control != sign) {
            QVERIFY2(!control->geometry().intersects(sign->geometry()), qPrintable(control->objectName()));
        }
    }
    QVERIFY(form->StatusBar1->currentMessage().isEmpty());

    PressKey(*form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!form->Recorder->isRecording());
    QVERIFY(!sign->isVisible());
    QVERIFY(!record->isChecked());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.startsWith("# A journey through the QVX-7T made by hand in qvx7-sim"), qPrintable(text));
    QVERIFY2(text.endsWith("# Recording stopped.\n"), qPrintable(text));
}

void WindowExtrasTest::recordingRefusesAFileItCannotWrite()
{
    QString error;
    QVERIFY(!form->Recorder->start(folder->path(), error));  // a folder
    QVERIFY(!error.isEmpty());
    QVERIFY(!form->Recorder->isRecording());
    QVERIFY(!form->findChild<QLabel *>("RecordingSign")->isVisible());

    // Chosen in the dialog, a read-only file is refused with the reason, and kept.
    const QString path = folder->filePath("kept.scn");
    QVERIFY(WriteReadOnly(path, "on\n"));
    PressKey(*form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, path));
    QCOMPARE(AnswerMessage(*form), path + " cannot be written (Permission denied).");
    QVERIFY(!form->Recorder->isRecording());
    QCOMPARE(Content(path), QByteArray("on\n"));
}

// A recording takes its file's place only when it stops: until then what
// stood there stays, and nothing half written is ever at the chosen name.
// The window closing stops it, and keeps it.
void WindowExtrasTest::recordingIsPutInPlaceWhenItStops()
{
    const QString path = folder->filePath("journey.scn");
    const QByteArray before = "# an earlier journey\non\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    }
    PressKey(*form, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(ChooseFile(*form, path));
    QCOMPARE(AnswerMessage(*form, QMessageBox::Yes), QString("journey.scn already exists. Replace it?"));
    QVERIFY(form->Recorder->isRecording());
    Click(form->CheckBox3);
    QCOMPARE(Content(path), before);
    form->Recorder->stop();
    const QString stopped = QString::fromUtf8(Content(path));
    QVERIFY2(stopped.contains("\ntick keyfast on\n") && stopped.endsWith("# Recording stopped.\n"),
             qPrintable(stopped));

    QString error;
    QVERIFY2(form->Recorder->start(path, error), qPrintable(error));
    Click(form->CheckBox2);
    QCOMPARE(Content(path).constData(), stopped);
    form.reset();  // the window closes while recording
    const QString closed = QString::fromUtf8(Content(path));
    QVERIFY2(closed.contains("\ntick calibrate on\n") && closed.endsWith("# Recording stopped.\n"),
             qPrintable(closed));
    QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"journey.scn"});
}

// A malformed service code in the environment is told in a box that leaves
// the window running, without repeating it, and no code is configured.
void WindowExtrasTest::malformedServiceCodeIsToldAndIgnored()
{
    qputenv("QVX7_SERVICE_CODE", "47a1");
    ServiceOverrideCode = {};  // as at program start
    LoadServiceCodeFor(*form);
    qunsetenv("QVX7_SERVICE_CODE");
    QCOMPARE(ServiceOverrideCode.Configured, uint8_t{0});
    auto *box = OpenDialog<QMessageBox>(*form);
    QVERIFY(box != nullptr);
    QCOMPARE(box->text(), QString("QVX7_SERVICE_CODE: the service code must be exactly four digits. "
                                  "The simulator runs without a service code."));
    Click(form->Image5);  // the window goes on under the box
    QCOMPARE(UiState.PendingKey, KeySelect);
    box->accept();
}

void WindowExtrasTest::recordedJourneyReplaysToTheSameState_data()
{
    QTest::addColumn<bool>("startOn");
    QTest::newRow("recorded from program start") << false;
    QTest::newRow("recorded while on") << true;
}

// A journey through the window, recorded, then replayed by qvx7-run: the
// replay must end where the window did. The journey has what a replay could
// get wrong: an OFF the splash ignores, a key dropped behind another, keys
// from the keyboard and the wheel, sliders and check boxes; recorded while
// on, the pressure converter already follows its slider and the replay must
// make it do so too.
void WindowExtrasTest::recordedJourneyReplaysToTheSameState()
{
    QFETCH(bool, startOn);
    const QString path = folder->filePath("journey.scn");
    QString error;
    const auto startRecording = [&] { QVERIFY2(form->Recorder->start(path, error), qPrintable(error)); };
    if (!startOn) {
        startRecording();
    }
    form->TrackBar2->setValue(30);  // 600 rpm, below take-off and every alarm
    form->TrackBar3->setValue(2048);
    Click(form->CheckBox3);

    bool offDuringSplash = false;
    std::vector<Step> steps = {
        // Late in the window's splash, when qvx7-run's shorter one is over.
        Pause(300),
        Do([&] {
            offDuringSplash = SplashPlaying();
            Click(form->Button2);
        }),
        RunModeRunning,
        Do([&] { form->TrackBar1->setValue(1472); }),
        Pause(150),
    };
    if (startOn) {
        steps.push_back(Do(startRecording));
    }
    const std::vector<Step> journey = {
        Do([&] { ClickPoint(*form, form->Image5); }),
        NextPass(*form),
        Do([&] { PressKey(*form, Qt::Key_F1); }),
        NextPass(*form),
        Do([&] { TurnWheel(form->Image5, {0, 120}); }),
        NextPass(*form),
        Do([&] {
            PressKey(*form, Qt::Key_F2);
            PressKey(*form, Qt::Key_Return);  // dropped
        }),
        NextPass(*form),
        Do([&] { form->TrackBar3->setValue(1000); }),
        Do([&] { Click(form->CheckBox2); }),
        Do([&] {
            if (!startOn) {
                form->TrackBar1->setValue(1600);
            }
        }),
        Pause(700),  // the filters settle, and a pulse window of the RPM passes
    };
    steps.insert(steps.end(), journey.begin(), journey.end());
    const QString failure = RunWhileOn(*form, steps);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(offDuringSplash);
    form->Recorder->stop();

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString recorded = QString::fromUtf8(file.readAll());
    file.close();
    QVERIFY2(recorded.contains("\n# press select: dropped, a key was still pending\n"), qPrintable(recorded));
    QCOMPARE(recorded.contains("\n# off: ignored, the splash was playing\n"), !startOn);
    QVERIFY(recorded.contains("\non\n"));
    // The keys were taken at passes of their own, and must be replayed so.
    const QStringList lines = recorded.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].startsWith("press ")) {
            QVERIFY2(lines[i - 1].startsWith("wait "), qPrintable(recorded));
        }
    }
    QString replayFailure;
    const QJsonObject replayed = Replay(path, replayFailure);
    QVERIFY2(replayFailure.isEmpty(), qPrintable(replayFailure));
    const QStringList differences = ReplayDifferences(*form, replayed);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n") + "\nrecorded:\n" + recorded));
}

void WindowExtrasTest::recordingStartsFromTheWindowsInputs()
{
    // The pressure slider back where qvx7-run's starts, its converter
    // following it: the replay must see it move there.
    form->TrackBar1->setValue(5);
    form->TrackBar1->setValue(1);
    form->TrackBar2->setValue(99);
    form->TrackBar3->setValue(7);
    Click(form->CheckBox2);
    const QString path = folder->filePath("inputs.scn");
    QString error;
    QVERIFY2(form->Recorder->start(path, error), qPrintable(error));
    form->Recorder->stop();

    QString failure;
    const QJsonObject replayed = Replay(path, failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList differences = ReplayDifferences(*form, replayed);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join("\n")));
    QCOMPARE(replayed["SimulatedInputs"]["PressureAdcInput"].toInt(), 1);
}

void WindowExtrasTest::closeWhileOnSaysToSwitchOff()
{
    QLabel *message = form->CloseMessage;
    QCOMPARE(message->text(), QString("Switch off with OFF to close"));
    QVERIFY(!message->isVisible());
    // Clear of every control and of the recording sign, which may show with it.
    for (QObject *child : form->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control != nullptr && control != message) {
            QVERIFY2(!control->geometry().intersects(message->geometry()), qPrintable(control->objectName()));
        }
    }

    bool refused = false;
    bool shown = false;
    bool shownPassesLater = false;
    bool stillOnOnceHidden = false;
    const QString failure = RunWhileOn(*form, {
        RunModeRunning,
        Do([&] {
            refused = !form->close();
            shown = message->isVisible();
        }),
        NextPass(*form),
        NextPass(*form),
        Do([&] { shownPassesLater = message->isVisible(); }),
        [&] { return message->isHidden(); },  // its timer hides it while the loop runs
        Do([&] { stillOnOnceHidden = InstrumentOn() && form->isVisible(); }),
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(refused);
    QVERIFY(shown);
    QVERIFY(shownPassesLater);
    QVERIFY(form->CloseMessageTimer->isSingleShot());
    QVERIFY(stillOnOnceHidden);
    QVERIFY(!form->isVisible());  // OFF ended the loop, and the window closed
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application application(argc, argv);
    WindowExtrasTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_extras_test.moc"
