// GARNO7's startup up to its first painted frame: the steps of app/main.cpp,
// ending when the main window has been exposed instead of running on.

#include "startup_probe.h"

#include "window/frmIO.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"GARNO7"_s);
    QApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));
    QApplication::setDesktopFileName(u"garno7"_s);

    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    garno7::FrmIO window(QLocale::system());
    QApplication::setWindowIcon(window.windowIcon());
    return garno7::bench::showUntilExposed(window);
}
