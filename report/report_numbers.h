#pragma once

// Numbers as the calculation report prints them, rounded as the window
// rounds (calc/decimal_rounding.h).

#include <QLocale>
#include <QString>

#include <string>

namespace garno7 {

// A number as printed: sign, digits and the power of ten of its last digit.
// Zeros after the decimal point are not kept; zeros of the whole part are.
struct PrintedNumber {
    bool negative = false;
    std::string digits = "0"; // no leading zeros; "0" for zero
    int lastPower = 0;        // the value is digits × 10^lastPower

    // Digits after the decimal point; negative when the last digit printed
    // stands left of the units (a power of ten past 10^15).
    int decimals() const { return -lastPower; }
    double value() const;

    friend bool operator==(const PrintedNumber &, const PrintedNumber &) = default;
};

// Below and above these magnitudes a number reads as a power of ten.
inline constexpr double kSmallestPlain = 1e-3;
inline constexpr double kLargestPlain = 1e15;

// Every digit of the shortest form: typed data and exact constants.
PrintedNumber exactNumber(double value);

// Rounded to `decimals` places after the point (negative: left of it), by
// the program's one rounding rule (calc/decimal_rounding.h).
PrintedNumber printedToDecimals(double value, int decimals);

// Rounded to `significant` digits, but never fewer than the whole digits of
// a number printed plainly (125664, 259,4, 0,2378).
PrintedNumber printedToSignificant(double value, int significant);

// "125.664", "−3,25", "0,2378" under a comma locale, grouped as the locale
// groups; outside kSmallestPlain..kLargestPlain "1,5 × 10⁻⁷" with U+2212 for
// the minus. Never an exponent letter. The spaces inside are no-break spaces.
QString numberText(const PrintedNumber &number, const QLocale &locale);

// The superscript digits of an exponent: "⁻⁷".
QString superscriptInteger(int value);

} // namespace garno7
