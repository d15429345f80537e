/*
 * Opens a message box that does not block, titled with the application's name and deleted once
 * closed, and returns it for further setup.
 */
#include "host/qt/notice.h"

#include <QApplication>

QMessageBox *ShowNotice(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                        QMessageBox::StandardButtons buttons)
{
    auto *box = new QMessageBox(icon, QApplication::applicationName(), text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}
