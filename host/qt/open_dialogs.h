#pragma once

#include <functional>

#include <QString>

class QWidget;

// Dialogs that leave the instrument running: each is opened with open() and
// answers through its signal, so the device main loop goes on passing while
// it stands on the screen. Neither ever blocks its caller.

// Asks where to save; `chosen` gets the path once the user has chosen one,
// and is not called when the dialog is cancelled.
void ChooseFileToSave(QWidget *parent, const QString &title, const QString &suggested, const QString &filter,
                      std::function<void(const QString &)> chosen);

// A warning with an OK button.
void ShowWarning(QWidget *parent, const QString &text);
