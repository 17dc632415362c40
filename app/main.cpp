#include "window/frmIO.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    using namespace Qt::StringLiterals;

    QApplication application(argc, argv);
    QApplication::setApplicationName(u"GARNO7"_s);
    QApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));
    QApplication::setDesktopFileName(u"garno7"_s);

    // The program speaks Portuguese whatever the desktop's language, Qt's own
    // buttons and dialogs included.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    garno7::FrmIO window(QLocale::system());
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    return QApplication::exec();
}
