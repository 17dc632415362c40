#pragma once

// The report's section of checks: each rule of calc/check_rules.h with the
// figures it compares worked out from their formulas, the comparison, its
// source and its status.

#include "calc/design_checks.h"
#include "report/pile_figures.h"

namespace garno7 {

struct PendingCheck {
    const DesignCheck *check = nullptr;
    QList<Deferred> working;
};

// Every check of `figures.prepared()`, in CheckId order, registering the
// arithmetic and the comparisons with `figures`.
QList<PendingCheck> pendingChecks(PileFigures &figures);

// "atende", "não atende", "não informado", "não se aplica".
QString statusText(const DesignCheck &check);

} // namespace garno7
