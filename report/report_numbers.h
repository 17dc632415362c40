#pragma once

#include <QLocale>
#include <QString>

namespace garno7 {

// A quantity of the calculation report: four significant digits but never
// fewer than the whole digits (125664, 259,4, 10,05, 0,2378), trailing zeros
// dropped, no digit grouping, the locale's decimal separator. Values too small
// or too large for that read in the locale's exponent form (1,5E-07).
QString formatQuantity(double value, const QLocale &locale);

} // namespace garno7
