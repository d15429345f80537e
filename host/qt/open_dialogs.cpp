/*
 * Opens a save dialog and a warning box that return at once, each deleted on close and answering
 * through a signal.
 */
#include "host/qt/open_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

void ChooseFileToSave(QWidget *parent, const QString &title, const QString &suggested, const QString &filter,
                      std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(parent, title, suggested, filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // suggested is both the dialog's starting place and its preselected name.
    dialog->selectFile(suggested);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, std::move(chosen));
    dialog->open();
}

void ShowWarning(QWidget *parent, const QString &text)
{
    // The title comes from the parent's top-level window, or is empty when there is no parent.
    auto *box = new QMessageBox(QMessageBox::Warning, parent != nullptr ? parent->window()->windowTitle() : QString(),
                                text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
