#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace garno7 {

// A field's text as a number under the locale's decimal separator: blanks
// around ignored, a sign and an exponent allowed. Empty texts, texts that are
// not numbers, non-finite values ("nan", "inf", 1e999) and digit grouping
// ("1.000" under a comma locale) give nothing: reading 1.000 as one thousand
// where the user meant one is worse than asking again.
std::optional<double> readNumber(const QString &text, const QLocale &locale);

// The window's display patterns; the comment gives each one's picture.
enum class DisplayPattern {
    Whole,       // "####0": whole number, halves away from zero
    TwoDecimals, // "#0.00": two decimals, halves away from zero, the locale's separator
    Count,       // "##0": an integer result
    Length,      // "###0": an integer result
};

// Digits are never grouped and never cut (a pattern gives the fewest digits,
// not the most); a value that rounds to zero shows no minus sign.
QString formatNumber(double value, DisplayPattern pattern, const QLocale &locale);

} // namespace garno7
