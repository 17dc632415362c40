// Salvar as the window does it, without a window: the worked example's
// document written to PATH through saveDocumentFile.
//
//   document_save_probe save PATH    prints "saved", or "not-saved" and the
//                                    system's reason after a tab
//   document_save_probe check PATH   prints "same" when PATH opens as the
//                                    worked example's document, else why not

#include "command/document.h"
#include "command/qt_translation.h"
#include "fixtures.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>

using namespace Qt::StringLiterals;

namespace {

garno7::PileDocument workedExampleDocument()
{
    using namespace garno7;
    return documentOf(InputTexts::readFrom(workedExampleStore(kComma)), exampleIdentification(), kComma);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (!garno7::installQtPortugueseTranslation(application))
        std::cerr << "document_save_probe: Qt's Portuguese translation (qtbase_pt_BR) is not installed\n";
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: document_save_probe save|check PATH\n";
        return 2;
    }
    const QString path = arguments[2];
    QTextStream out(stdout);
    if (arguments[1] == u"save") {
        const auto reason = garno7::saveDocumentFile(path, workedExampleDocument());
        out << (reason ? u"not-saved\t"_s + *reason : u"saved"_s) << Qt::endl;
        return 0;
    }
    if (arguments[1] == u"check") {
        const auto opened = garno7::readDocumentFile(path);
        if (const auto *refusal = std::get_if<garno7::DocumentRefusal>(&opened))
            out << u"refused\t"_s << refusal->cause << Qt::endl;
        else
            out << (std::get<garno7::PileDocument>(opened) == workedExampleDocument() ? u"same"_s : u"different"_s)
                << Qt::endl;
        return 0;
    }
    std::cerr << "document_save_probe: unknown command\n";
    return 2;
}
