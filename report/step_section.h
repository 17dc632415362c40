#pragma once

// The report's section of steps: each step of calc/calculation_steps.h with
// its formula in symbols and then with the numbers substituted.

#include "report/pile_figures.h"

namespace garno7 {

struct PendingStep {
    int number = 0;
    QString title;
    Deferred formula;
    QList<Deferred> working;
};

// Steps `first` to `last`, registering their arithmetic with `figures`.
QList<PendingStep> pendingSteps(PileFigures &figures, int first, int last);

} // namespace garno7
