#pragma once

// The typed inputs of one pile read and calculated, with every check: what
// Calcular shows, Imprimir prints and a schedule's row writes.
//
//   FieldStore (fourteen input texts)
//     -> readNumber x10 -> calculate()
//     -> checkedValues() + checkDesign()
//     -> PreparedCalculation, or PreparationFailure naming the field to correct

#include "calc/design_checks.h"
#include "calc/formula.h"
#include "calc/pile_design.h"
#include "command/field_store.h"
#include "command/message.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <variant>

namespace garno7 {

struct PreparedCalculation {
    InputTexts typed; // the fourteen input texts as typed
    PileInputs inputs;
    FixedParameters fixed; // the parameters `design` was calculated with
    PileDesign design;
    BlockHeight block; // Hb and Deb when they read as numbers
    // Every value of the pile by quantity: the design's, Bb, Hb, Deb and Det
    // when they read as numbers (NaN when not), and the checks' figures.
    QuantityValues values{};
    DesignChecks checks; // every check of `design`, in CheckId order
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

} // namespace garno7
