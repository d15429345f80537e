#pragma once

#include <vector>

#include <QList>
#include <QObject>

class QAbstractButton;
class QKeyEvent;
class QWheelEvent;
class TForm1;

// The instrument's five keys as the window offers them: the control whose
// click delivers the key, the word qvx7-run's scenarios press it by, and the
// keyboard keys that click it.
struct PanelKey {
    QAbstractButton *control;
    const char *scenarioWord;  // press WORD
    QList<int> keys;           // Qt::Key codes
    bool repeats;              // a held key clicks again, as a knob turns on
    const char *toolTip;
};

std::vector<PanelKey> PanelKeys(const TForm1 &form);

// The keyboard and the mouse wheel on the front panel. The keys act wherever
// the window's focus is, even on a push button or a check box that would take
// Space for itself; a focused slider keeps its arrow keys, which are none of
// the panel's. The wheel turns the knob when over it. Each key clicks its
// control, so it reaches the instrument through that control's own handler,
// and a click while another key is pending is dropped as a mouse click is.
// Gives the controls their tool tips too.
class PanelKeyboard : public QObject {
    Q_OBJECT

public:
    explicit PanelKeyboard(TForm1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyEvent(QObject *watched, const QKeyEvent &event);
    bool wheelEvent(const QWheelEvent &event);

    TForm1 &form_;
    std::vector<PanelKey> keys_;
    int wheelAngle_ = 0;  // turned but not yet a whole notch, in eighths of a degree
};
