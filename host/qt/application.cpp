#include "host/qt/application.h"

#include <exception>

#include <QMessageBox>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName("qvx7-sim");
    // The desktop entry the window belongs to, for its icon and name.
    setDesktopFileName("qvx7-sim");
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    QString message;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = "An unknown error has occurred.";
    }
    QMessageBox::critical(activeWindow(), applicationName(), message);
    return false;
}
