#include "host/qt/notice.h"

#include <QApplication>
#include <QWidget>

QMessageBox *ShowNotice(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                        QMessageBox::StandardButtons buttons)
{
    const QString title = parent != nullptr ? parent->window()->windowTitle() : QApplication::applicationName();
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}
