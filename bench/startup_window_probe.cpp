// GARNO7's startup up to its first painted frame: the steps of app/main.cpp,
// ending when the main window has been exposed instead of running on.

#include "startup_probe.h"

#include "window/application.h"
#include "window/frmIO.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    garno7::prepareApplication(application);

    garno7::FrmIO window(QLocale::system());
    QApplication::setWindowIcon(window.windowIcon());
    return garno7::bench::showUntilExposed(window);
}
