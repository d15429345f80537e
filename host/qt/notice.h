#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Tells the user something without stopping the instrument: the box opens and
// the caller returns at once; the device main loop runs on while it is shown,
// and the box is gone once closed. (A box run with exec() would hold the loop
// in an event loop of its own, and the one-second tick would lose seconds.)
// The box bears the program's name (qvx7-sim), not the window's title, so
// that it is never taken for the window. Without a parent it is the
// application's. A question's answer arrives by the box's buttonClicked
// signal.
QMessageBox *ShowNotice(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
