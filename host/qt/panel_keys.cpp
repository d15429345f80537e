#include "host/qt/panel_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWheelEvent>

#include "host/qt/controls.h"
#include "host/qt/pcmain.h"

namespace {

// One notch of a mouse wheel, in eighths of a degree; touchpads send less at
// a time.
constexpr int WheelNotch = 120;

}  // namespace

std::vector<PanelKey> PanelKeys(const TForm1 &form)
{
    // F1 and F2 as the faceplate marks the push buttons.
    return {
        {form.Image3, "left", {Qt::Key_F1}, false, "Left push button (F1)"},
        {form.Image6, "right", {Qt::Key_F2}, false, "Right push button (F2)"},
        {form.Image5, "select", {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, false,
         "Press the knob (Enter or Space); the mouse wheel over it turns it"},
        {form.Button3, "cw", {Qt::Key_PageUp, Qt::Key_Plus}, true, "Turn the knob clockwise (Page Up or +)"},
        {form.Button4, "ccw", {Qt::Key_PageDown, Qt::Key_Minus}, true, "Turn the knob anticlockwise (Page Down or -)"},
    };
}

PanelKeyboard::PanelKeyboard(TForm1 &form) : QObject(&form), form_(form), keys_(PanelKeys(form))
{
    for (const PanelKey &key : keys_) {
        key.control->setToolTip(QString::fromUtf8(key.toolTip));
    }
    // Key events go to whichever control has the focus, so they are caught on
    // their way there.
    qApp->installEventFilter(this);
}

bool PanelKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyEvent(watched, static_cast<const QKeyEvent &>(*event));
    case QEvent::Wheel:
        return watched == form_.Image5 && wheelEvent(static_cast<const QWheelEvent &>(*event));
    default:
        return false;
    }
}

bool PanelKeyboard::keyEvent(QObject *watched, const QKeyEvent &event)
{
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (widget == nullptr || widget->window() != &form_) {
        return false;
    }
    // Shift makes + on many keyboards, and the keypad's keys carry a modifier
    // of their own; any other modifier makes a different key.
    if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0) {
        return false;
    }
    for (const PanelKey &key : keys_) {
        if (!key.keys.contains(event.key())) {
            continue;
        }
        // The release is taken too, so the focused control never sees half a
        // key stroke.
        if (event.type() == QEvent::KeyPress && (!event.isAutoRepeat() || key.repeats)) {
            key.control->click();
        }
        return true;
    }
    return false;
}

bool PanelKeyboard::wheelEvent(const QWheelEvent &event)
{
    // Positive as the wheel turns away from the user; where the desktop
    // inverts it to scroll content naturally, the wheel's own direction is
    // taken back, as a knob follows the hand.
    const int angle = event.inverted() ? -event.angleDelta().y() : event.angleDelta().y();
    if (angle == 0) {
        return false;
    }
    if ((angle > 0) != (wheelAngle_ > 0)) {
        wheelAngle_ = 0;  // turning back starts a new notch
    }
    for (wheelAngle_ += angle; wheelAngle_ >= WheelNotch; wheelAngle_ -= WheelNotch) {
        form_.Button3->click();
    }
    for (; wheelAngle_ <= -WheelNotch; wheelAngle_ += WheelNotch) {
        form_.Button4->click();
    }
    return true;
}
