#include "window/application.h"
#include "window/frmIO.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    garno7::prepareApplication(application);

    garno7::FrmIO window(QLocale::system());
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
