// The floor under GARNO7's startup: the least a Qt Widgets program can do to
// show a window, one line edit and nothing else.

#include "startup_probe.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLineEdit window;
    return garno7::bench::showUntilExposed(window);
}
