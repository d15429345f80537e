/*
 * Wraps Qt's event dispatch so that an exception thrown by a handler becomes a critical message
 * box. Also reports a malformed service code read from the environment.
 */
#include "host/qt/application.h"

#include <exception>
#include <string>

#include "host/qt/notice.h"
#include "host/service_code.h"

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
        // Only an exception leaves this return. The event then counts as unhandled, so false
        // follows the box.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = "An unknown error has occurred.";
    }
    ShowNotice(activeWindow(), QMessageBox::Critical, message);
    return false;
}

void LoadServiceCodeFor(QWidget &window)
{
    // Only a non-empty string from the loader is treated as a failure. The window then runs
    // without a code.
    if (const std::string error = LoadServiceCodeFromEnvironment(); !error.empty()) {
        ShowNotice(&window, QMessageBox::Warning,
                   QString::fromStdString(error) + ". The simulator runs without a service code.");
    }
}
