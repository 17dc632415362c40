// The real Calcular command on the worked example, run in this process's
// working directory whenever a line arrives on standard input, so that a
// script can break the folder between runs and mend it again.
//
//   run        the worked example
//   run-long   the worked example with 40 000 characters in Hb
//
// It prints "ready" once it is in its folder, then one line a run: the
// outcome, then each line of the message shown, separated by tabs. End of
// input ends the program.

#include "command/modRun.h"
#include "command/qt_translation.h"
#include "fixtures.h"

#include <QCoreApplication>
#include <QTextStream>

#include <iostream>
#include <string>

using namespace Qt::StringLiterals;

namespace {

const char *outcomeName(garno7::RunOutcome::Status status)
{
    switch (status) {
    case garno7::RunOutcome::Status::Completed:
        return "completed";
    case garno7::RunOutcome::Status::Failed:
        return "failed";
    case garno7::RunOutcome::Status::FileNotSaved:
        return "file-not-saved";
    }
    return "?";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (!garno7::installQtPortugueseTranslation(application))
        std::cerr << "calcular_probe: Qt's Portuguese translation (qtbase_pt_BR) is not installed\n";

    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    std::string command;
    while (std::getline(std::cin, command)) {
        garno7::TypedTexts changes;
        if (command == "run-long")
            changes.append({garno7::Quantity::Hb, QString(40000, u'8')});
        else if (command != "run") {
            std::cerr << "calcular_probe: unknown command " << command << '\n';
            return 2;
        }
        garno7::InMemoryFieldStore fields = garno7::workedExampleStore(garno7::kComma, changes);
        garno7::RecordingPresenter messages;
        const garno7::RunOutcome outcome = garno7::runCalculation(fields, messages, garno7::kComma);

        out << outcomeName(outcome.status);
        for (const garno7::Message &message : messages.shown)
            out << u'\t' << QString(message.text).replace(u'\n', u'\t');
        out << Qt::endl;
    }
    return 0;
}
