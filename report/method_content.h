#pragma once

// What the report says of the three capacity methods over the boring log:
// at the pile's length, each method's shaft, tip, ultimate and allowable
// loads side by side, the method "Pa ≥ P" adopts and why, the source of each
// method's coefficients, each method's working from its printed operands,
// and the metres each method reads. Gathered from the prepared
// calculation, its numbers settled so that every line redoes by hand;
// nothing here is laid out. The Sondagem dialog shows the same rows for the
// pile the window describes, before it is calculated.

#include "calc/capacity_profile.h"
#include "command/pile_site.h"
#include "command/prepared_calculation.h"
#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace garno7 {

struct MethodRow {
    QString method;               // "Décourt-Quaresma"
    QString shaft, tip, ultimate; // R_L, R_P, R, kN; empty where not worked out
    QString allowable;            // Pa = R/2, kN
    QString coefficients;         // where the method's coefficients come from
    // Why the method gives no figures for this pile ("a sondagem SP-01
    // termina a 12 m; a ponta estaria a 20,8 m"); empty when it does.
    QString notWorkedOut;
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
    QList<MethodRow> rows;        // Skempton, Décourt-Quaresma, Aoki-Velloso
    QString adoption;             // the method adopted and the criterion that adopts it
    QList<MethodWorking> methods; // of the methods worked out
    // The figures behind the rows, unknown (NaN) for a method not worked out.
    MethodComparison capacities;
};

// The methods' part of the report; nothing for a pile without a log.
std::optional<MethodReport> methodReportOf(const PreparedCalculation &prepared, const QLocale &locale);

// Skempton's resistances for the pile, or why there are none.
using SkemptonOnLog = std::variant<GeotechnicalCapacity, QString>;

// The same for a pile on a log, whose Skempton figures are `skempton`: a
// method that cannot be worked out for it is a row with the reason.
MethodReport methodReportOf(const BoringLog &log, const PileOnLog &pile, const SkemptonOnLog &skempton,
                            CapacityCriterion criterion, const QLocale &locale);

// The same for the pile of diameter Be and length De (cm) placed on the
// site's log with the head where the block (Hb, Det) puts it, not yet calculated: the
// Sondagem dialog's, whose log is not yet attached. Skempton's figures are
// steps 1 to 8 with the Nf and Np the log gives, as Calcular takes them.
MethodReport methodReportOf(const PileSite &site, double Be, double De, const BlockLevels &block,
                            CapacityCriterion criterion, const QLocale &locale);

} // namespace garno7
