#pragma once

// The Calcular command, one run:
//
//   FieldStore (fourteen input texts)
//     -> readNumber x10 -> calculate()            prepareCalculation()
//     -> checkDesign() (the verdict)
//     -> formatNumber -> result fields            resultTexts()
//     -> GARNO7.TXT (replaced atomically)         saveResultsFile()
//     -> confirmation message
//
// Any failure stops the run and shows one critical message whose second line
// names the cause; the outcome tells the caller which field to put the focus on.

#include "calc/design_checks.h"
#include "calc/pile_design.h"
#include "calc/quantities.h"
#include "command/field_store.h"
#include "command/message.h"
#include "command/results_file.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace garno7 {

// The inputs of a calculation that could be read and calculated.
struct PreparedCalculation {
    InputTexts typed; // the fourteen input texts as typed
    PileInputs inputs;
    FixedParameters fixed; // the parameters `design` was calculated with
    PileDesign design;
    BlockHeight block;               // Hb and Deb when they read as numbers
    std::vector<DesignCheck> checks; // every check of `design`, in CheckId order
};

struct PreparationFailure {
    QString cause;                 // one line in Portuguese naming what went wrong
    std::optional<Quantity> field; // the input to correct, when one is to blame
};

// Reads the inputs and calculates; changes nothing. Shared by Calcular and
// Imprimir so that both fail alike.
std::variant<PreparedCalculation, PreparationFailure> prepareCalculation(const FieldStore &fields,
                                                                         const QLocale &locale);

// The critical message of a run that could not read or calculate its inputs:
// "Preencha todos os campos dos dados", then the cause.
Message failureMessage(const PreparationFailure &failure);

// The fourteen results as the window shows them, in table order.
QList<std::pair<Quantity, QString>> resultTexts(const PileResults &results, const QLocale &locale);

struct RunOutcome {
    enum class Status {
        Completed,    // results shown, file written, confirmation shown
        Failed,       // nothing changed; the failure message was shown
        FileNotSaved, // results shown, the file could not be written
    };
    Status status = Status::Failed;
    std::optional<Quantity> failedField; // set when Status::Failed names one input
};

// One run of Calcular. The results file goes to the current working directory.
RunOutcome runCalculation(FieldStore &fields, MessagePresenter &messages, const QLocale &locale);

} // namespace garno7
