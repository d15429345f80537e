#pragma once

#include <QApplication>

class QWidget;

// The program's application object. An exception that escapes an event
// handler is shown in a message box, and the program goes on.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Configures the service code from the environment at program start. A
// malformed code is told in a box over `window`, without repeating it, and the
// window runs without a service code.
void LoadServiceCodeFor(QWidget &window);
