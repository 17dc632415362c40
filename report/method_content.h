#pragma once

// What the report says of the three capacity methods over the boring log:
// at the pile's length, each method's shaft, tip, ultimate and allowable
// loads side by side, the method "Pa ≥ P" adopts and why, the source of each
// method's coefficients, each method's working from its printed operands,
// and the metres each method reads. Gathered from the prepared
// calculation, its numbers settled so that every line redoes by hand;
// nothing here is laid out.

#include "command/prepared_calculation.h"
#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace garno7 {

struct MethodRow {
    QString method;               // "Décourt-Quaresma"
    QString shaft, tip, ultimate; // R_L, R_P, R, kN
    QString allowable;            // Pa = R/2, kN
    QString coefficients;         // where the method's coefficients come from
    bool adopted = false;
};

// One method's working and the metres it reads, a table of texts.
struct MethodWorking {
    QString title;           // "Décourt-Quaresma"
    QList<RichText> working; // one line of working each
    QStringList columns;     // the per-metre table's headings
    QList<QStringList> metres;
    QStringList notes; // what the method does where the log is short or the pile too
};

struct MethodReport {
    QString introduction;
    QList<MethodRow> rows; // Skempton, Décourt-Quaresma, Aoki-Velloso
    QString adoption;      // the method adopted and the criterion that adopts it
    QList<MethodWorking> methods;
};

// The methods' part of the report; nothing for a pile without a log.
std::optional<MethodReport> methodReportOf(const PreparedCalculation &prepared, const QLocale &locale);

} // namespace garno7
