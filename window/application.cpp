#include "window/application.h"

#include "command/qt_translation.h"

#include <QApplication>

namespace garno7 {

using namespace Qt::StringLiterals;

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(u"GARNO7"_s);
    QApplication::setApplicationVersion(QStringLiteral(GARNO7_VERSION));
    QApplication::setDesktopFileName(u"garno7"_s);

    installQtPortugueseTranslation(application);
}

} // namespace garno7
