#pragma once

// The report's material summary: the figures of calc/materials.h with their
// working, the table of bars and stirrups, and the assumptions.

#include "report/pile_figures.h"
#include "report/rich_text.h"

#include <QStringList>

namespace garno7 {

// A row of the bar schedule, as calc/materials.h gives it.
struct MaterialRow {
    QString position;   // "N1"
    QString item;       // "Barra longitudinal"
    QString steelClass; // "CA-50"; "—" for a diameter ABNT NBR 7480 does not make
    QString count;
    QString diameter; // mm
    RichText unitLength, totalLength, linearMass, mass;
};

struct MaterialSummary {
    QList<MaterialRow> rows; // N1 longitudinal bars, N2 stirrups
    RichText steelMass;      // kg
    RichText concreteVolume; // m³; empty when not worked out
    QList<RichText> working;
    QStringList assumptions;
    QString leftOut;
};

// Registers the summary's arithmetic with `figures` and gives what renders
// it once the figures are settled. Call after every other section: Deb not
// given is taken as 0 here only.
std::function<MaterialSummary(const FigureTable &)> pendingMaterials(PileFigures &figures);

} // namespace garno7
