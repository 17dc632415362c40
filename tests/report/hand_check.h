#pragma once

// A reader with pencil and paper: redoes a line of a calculation report
// from the numbers printed on it, in decimal arithmetic (exact rationals
// while only + − × / and whole-number functions take part), and says where
// the printed result does not follow, or where the recomputed value lies
// exactly halfway between two printed results, so that a reader who rounds
// halves another way would read another digit. Written apart from the
// report's own code, from the conventions the report states: halves away
// from zero at the result's last digit; inteiro() to the nearest integer,
// halves to the even one; ⌈x⌉ and ⌊x⌋ with a value within a part in 10⁹ of
// a whole number taken as it.

#include <QLocale>
#include <QString>
#include <QStringList>

namespace garno7::test {

// What went wrong in `line`, one entry per step of it that does not follow
// from its printed operands; empty when every step does. `steps` counts the
// steps checked, so that a test can tell a line that was checked from one
// that was only prose.
QStringList handCheck(const QString &line, const QLocale &locale, int *steps = nullptr);

// The value of one printed expression ("1.256,64 × 9 × 0,74 / 10.000",
// "inteiro(53,11)", "1,5 × 10⁻⁷"); nothing when it is not arithmetic.
std::optional<double> evaluatePrinted(const QString &expression, const QLocale &locale);

} // namespace garno7::test
