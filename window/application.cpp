#include "window/application.h"

#include "command/program.h"

#include <QApplication>

namespace garno7 {

using namespace Qt::StringLiterals;

void prepareApplication(QApplication &application)
{
    prepareProgram(application);
    QApplication::setDesktopFileName(u"garno7"_s);
}

} // namespace garno7
