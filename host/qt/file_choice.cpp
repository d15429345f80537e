/*
 * Opens file dialogs and warning boxes that return at once and answer through callbacks, so the
 * caller's event loop keeps running. Both choosers share one dialog setup. The write chooser adds
 * its own question about replacing an existing file, asked in a second box opened the same way,
 * before the path reaches the caller.
 */
#include "host/qt/file_choice.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QFileDialog *OpenFileDialog(QWidget *window, const QString &title, const QString &start, const QString &filter,
                            QFileDialog::AcceptMode mode)
{
    auto *dialog = new QFileDialog(window, title, start, filter);
    // Deleted on close, so a dialog that is answered or cancelled leaves nothing behind, and its
    // connections go with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(mode);
    // Any name is taken as typed; the dialog's own checks would ask in a
    // loop of their own.
    dialog->setFileMode(QFileDialog::AnyFile);
    // Replacing a file is asked in ChooseFileToWrite's own box instead.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

}  // namespace

void ChooseFileToRead(QWidget *window, const QString &title, const QString &folder, const QString &filter,
                      std::function<void(const QString &)> chosen)
{
    QFileDialog *dialog = OpenFileDialog(window, title, folder, filter, QFileDialog::AcceptOpen);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    dialog->open();
}

void ChooseFileToWrite(QWidget *window, const QString &title, const QString &suggested, const QString &filter,
                       std::function<void(const QString &)> chosen)
{
    QFileDialog *dialog = OpenFileDialog(window, title, suggested, filter, QFileDialog::AcceptSave);
    // The callback is moved into this lambda and copied again into each question box's handler, so
    // every box holds its own.
    const auto replaceOrNot = [window, chosen = std::move(chosen)](const QString &path) {
        if (!QFileInfo::exists(path)) {
            chosen(path);
            return;
        }
        // window must not be null on this path, as its title heads the box.
        auto *box = new QMessageBox(QMessageBox::Question, window->windowTitle(),
                                    QString("%1 already exists. Replace it?").arg(QFileInfo(path).fileName()),
                                    QMessageBox::Yes | QMessageBox::No, window);
        box->setDefaultButton(QMessageBox::No);
        box->setAttribute(Qt::WA_DeleteOnClose);
        // finished carries the clicked standard button; No, the default, or closing the box leaves
        // chosen uncalled.
        QObject::connect(box, &QMessageBox::finished, window, [chosen, path](int answer) {
            if (answer == QMessageBox::Yes) {
                chosen(path);
            }
        });
        box->open();
    };
    QObject::connect(dialog, &QFileDialog::fileSelected, window, replaceOrNot);
    dialog->open();
}

void ShowWarning(QWidget *window, const QString &text, const QString &details)
{
    auto *box = new QMessageBox(QMessageBox::Warning, window->windowTitle(), text, QMessageBox::Ok, window);
    box->setInformativeText(details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
