#pragma once

#include <functional>

#include <QString>

class QWidget;

// Files chosen, and warnings shown, without holding up the instrument: each
// dialog is opened over the window and left to the event loop, never run in
// a loop of its own, and its answer arrives as a call. Qt's file dialog would
// ask its own questions (a file that is missing, a file to be replaced) in a
// loop of their own, so those are left to the callers or asked here the same
// way.

// A file to read: `chosen` gets the path, which may name no file at all
// (reading it then says so).
void ChooseFileToRead(QWidget *window, const QString &title, const QString &folder, const QString &filter,
                      std::function<void(const QString &)> chosen);

// A file to write: `chosen` gets the path once the user has agreed to
// replace a file that stands there.
void ChooseFileToWrite(QWidget *window, const QString &title, const QString &suggested, const QString &filter,
                       std::function<void(const QString &)> chosen);

// A warning with an OK button; `details` below the text, when given.
void ShowWarning(QWidget *window, const QString &text, const QString &details = {});
