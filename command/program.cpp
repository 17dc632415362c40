#include "command/program.h"

#include "command/qt_translation.h"
#include "command/version.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace garno7 {

void prepareProgram(QCoreApplication &application)
{
    QCoreApplication::setApplicationName(u"GARNO7"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));
    installQtPortugueseTranslation(application);
}

} // namespace garno7
