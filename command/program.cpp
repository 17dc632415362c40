#include "command/program.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace garno7 {

void prepareProgram(QCoreApplication &application)
{
    QCoreApplication::setApplicationName(u"GARNO7"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));

    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
}

} // namespace garno7
