#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

// The window's files: chosen in dialogs that are opened and left to their
// signals, so that the instrument runs on under them (a dialog run with
// exec(), or Qt's own question about replacing a file, would hold the device
// main loop in a loop of its own), and written whole or not at all.

// Opens a file dialog over `parent`, to choose a file to write (AcceptSave)
// or to read (AcceptOpen), and returns at once; `chosen` gets the path once
// one is chosen, and is never called for a cancelled dialog. A save dialog
// asks nothing about replacing a file: WhenMayReplace asks.
void ChooseFile(QWidget &parent, QFileDialog::AcceptMode mode, const QString &caption, const QString &start,
                const QString &filter, std::function<void(const QString &)> chosen);

// Calls `write` once the files at `paths` may be written. One that cannot be
// replaced (a folder, a file its owner made read-only) is told at once as
// "PATH cannot be written (REASON)." followed by `unwritten`, and `write` is
// not called; the files already there are named in one question, and Yes
// calls it.
void WhenMayReplace(QWidget &parent, const QStringList &paths, const QString &unwritten,
                    std::function<void()> write);

// Writes the files (path, bytes) through QSaveFile, all or none: each is
// written in full beside its target before any takes its place, so a full disk
// or a refused name leaves every target as it was. Only putting a later one
// in place after an earlier one could fail alone. Returns what went wrong, as
// "PATH cannot be written (REASON)." and what was saved; empty if all were.
QString SaveAllOrNone(const std::vector<std::pair<QString, QByteArray>> &files);
