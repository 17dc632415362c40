#pragma once

// The report's material summary: the figures of calc/materials.h with their
// working, the table of bars and stirrups, and the assumptions.

#include "report/pile_figures.h"
#include "report/rich_text.h"

#include <QStringList>

namespace garno7 {

struct MaterialRow {
    QString item;
    QString count;
    QString diameter; // mm
    RichText unitLength, totalLength, linearMass, mass;
};

struct MaterialSummary {
    QList<MaterialRow> rows; // longitudinal bars, stirrups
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
