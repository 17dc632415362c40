#pragma once

// The Calcular command, one run:
//
//   FieldStore (fourteen input texts)
//     -> readNumber x10 -> calculate()            prepareCalculation()
//     -> checkDesign() -> verdictOf() (the verdict)
//     -> formatNumber -> result fields            resultTexts()
//     -> GARNO7.TXT (replaced atomically)         saveResultsFile()
//     -> confirmation message
//
// Any failure stops the run and shows one critical message whose second line
// names the cause; the outcome tells the caller which field to put the focus on.

#include "calc/pile_design.h"
#include "calc/quantities.h"
#include "command/field_store.h"
#include "command/message.h"
#include "command/prepared_calculation.h"
#include "command/results_file.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace garno7 {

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
