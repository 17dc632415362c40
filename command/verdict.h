#pragma once

// The verdict's words (calc/verdict_text.h) as the window shows them: its
// line under the form and the tooltips of the fields a failed check marks.

#include "calc/verdict.h"
#include "command/prepared_calculation.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace garno7 {

// The verdict in the reader's decimal separator: "atende",
// "atende ao verificado: …" or "não atende: … | …".
QString verdictText(const DesignChecks &checks, const QuantityValues &values, const QLocale &locale);
QString verdictText(const PreparedCalculation &calculation, const QLocale &locale);

// The window's line: the verdict with a capital letter, and where to read
// the arithmetic when something fails.
QString verdictLine(const PreparedCalculation &calculation, const QLocale &locale);

// "Pa ≥ P não atendida: 259,4 kN < 500 kN".
QString failedCheckText(const DesignCheck &check, const QLocale &locale);

// The fields a failed check marks: the results it concerns or, when it
// concerns no result (øl ≥ 10 mm), its inputs.
QList<Quantity> fieldsToMark(const DesignCheck &check);

// A figure of a check: at most two decimals (three significant digits below
// one), no trailing zeros, with its unit.
QString measureText(double value, std::string_view unit, const QLocale &locale);

} // namespace garno7
