#pragma once

// Drives the real window as a user would: clicks, and scripts run while the
// instrument is on, inside the event processing of its loop.

#include <functional>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "firmware/state/screens.h"
#include "firmware/state/ui_state.h"
#include "host/powercycle.h"
#include "host/program_start.h"
#include "host/qt/pcmain.h"

// A step of a script run while the instrument is on: called at every event
// processing until it returns true.
using Step = std::function<bool()>;

// How long a script may take before it is given up as stuck. Only a fault
// comes near it; it keeps a stuck test from running for ever.
constexpr int ScriptLimitMilliseconds = 30000;

inline void Click(QWidget *control) { QTest::mouseClick(control, Qt::LeftButton); }

// A window as the program opens it, shown and active (the menu's shortcuts
// work in the active window), and a scratch folder for what a test writes.
// False when either is not to be had.
inline bool OpenWindow(std::unique_ptr<TForm1> &form, std::unique_ptr<QTemporaryDir> &folder)
{
    ResetToProgramStart();
    form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        return false;
    }
    form->activateWindow();
    folder = std::make_unique<QTemporaryDir>();
    return QTest::qWaitForWindowActive(form.get()) && folder->isValid();
}

// A click where the user would make it: at the middle of the control's place
// in the window, on whatever lies on top there.
inline QWidget *ClickPoint(TForm1 &form, QWidget *control)
{
    const QPoint middle = control->mapTo(&form, control->rect().center());
    QWidget *top = form.childAt(middle);
    if (top != nullptr) {
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(&form, middle));
    }
    return top;
}

inline bool RunModeRunning() { return UiState.CurrentScreen == RunModeScreen; }

// Clicks ON and runs the steps, one after another, inside the event
// processing of the running instrument; once they are done and the run-mode
// screen runs, clicks OFF. Returns when ON's handler has returned, with the
// reason the script failed, or an empty text.
inline QString RunWhileOn(TForm1 &form, std::vector<Step> steps)
{
    QString failure;
    size_t next = 0;
    bool offClicked = false;
    uint64_t framesAtOff = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer script;
    script.setInterval(0);
    QObject::connect(&script, &QTimer::timeout, [&] {
        if (offClicked) {
            // OFF ends the loop after the pass that sees it; a loop still
            // presenting frames after that is one OFF did not end.
            if (form.presentedFrames() > framesAtOff + 1) {
                failure = "one OFF did not end the instrument's loop";
                framesAtOff = form.presentedFrames();
                Click(form.Button2);
            }
            return;
        }
        if (clock.elapsed() > ScriptLimitMilliseconds) {
            failure = QString("step %1 never finished").arg(next + 1);
        } else if (next < steps.size()) {
            if (steps[next]()) {
                ++next;
            }
            return;
        } else if (!RunModeRunning()) {
            return;  // an OFF during the splash would be discarded
        }
        offClicked = true;
        framesAtOff = form.presentedFrames();
        Click(form.Button2);
    });
    script.start();
    Click(form.Button1);
    script.stop();
    if (failure.isEmpty() && InstrumentOn()) {
        failure = "ON's handler returned with the instrument still on";
    }
    return failure;
}

// A step that waits for the next loop pass after the one it first sees.
inline Step NextPass(TForm1 &form)
{
    auto from = std::make_shared<uint64_t>(0);
    return [&form, from] {
        if (*from == 0) {
            *from = form.presentedFrames();
            return false;
        }
        return form.presentedFrames() > *from;
    };
}

// A step that runs once.
inline Step Do(std::function<void()> action)
{
    return [action = std::move(action)] {
        action();
        return true;
    };
}

// A step that lets real time pass, for the instrument's filters to settle.
inline Step Pause(int milliseconds)
{
    auto clock = std::make_shared<QElapsedTimer>();
    return [clock, milliseconds] {
        if (!clock->isValid()) {
            clock->start();
        }
        return clock->elapsed() >= milliseconds;
    };
}

// The pending key after inputs made in one event processing of the running
// instrument, and after the pass that follows them.
struct PendingKeys {
    KeyEvent afterInputs = KeyNone;
    KeyEvent afterPass = KeyNone;
    QString failure;  // why the script failed, or empty
};

inline PendingKeys InputsBeforeAPass(TForm1 &form, const std::function<void()> &inputs)
{
    PendingKeys keys;
    keys.failure = RunWhileOn(form, {
        RunModeRunning,
        Do([&] {
            inputs();
            keys.afterInputs = UiState.PendingKey;
        }),
        NextPass(form),
        Do([&] { keys.afterPass = UiState.PendingKey; }),
    });
    return keys;
}
