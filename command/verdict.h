#pragma once

// The design checks in words: the window's verdict line and the figures a
// failed check shows on the fields it concerns.

#include "calc/design_checks.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <span>

namespace garno7 {

// "Todas as verificações atendem", or how many fail and which:
// "3 verificações não atendem: Pa < P; Nl < 6; Hb < Deb + lb + cob.
// Ctrl+I: memória de cálculo."
QString verdictLine(std::span<const DesignCheck> checks);

// The check with its figures: "Pa ≥ P: Pa = 259,4 kN < P = 500 kN".
QString checkWithFigures(const DesignCheck &check, const QLocale &locale);

// The fields a failed check marks: the results it concerns or, when it
// concerns no result (øl ≥ 10 mm), its inputs.
QList<Quantity> fieldsToMark(const DesignCheck &check);

// A figure of a check, readable rather than exact: at most two decimals
// (three significant digits below one), no trailing zeros, with its unit.
QString measureText(double value, std::string_view unit, const QLocale &locale);

} // namespace garno7
