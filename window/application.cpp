#include "window/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace garno7 {

using namespace Qt::StringLiterals;

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(u"GARNO7"_s);
    QApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));
    QApplication::setDesktopFileName(u"garno7"_s);

    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

} // namespace garno7
