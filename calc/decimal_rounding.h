#pragma once

// The one rounding rule of every number the program shows: in the window's
// fields, in GARNO7.TXT and the spreadsheets, in the checks' figures and in
// the report. A value is rounded on its shortest decimal form, the number
// that reads back as the value and that a user would write down, halves
// away from zero: 2.675 gives 2.68 although its binary64 value lies just
// below the half. Neither printf nor QLocale rounds that way, so the digits
// are rounded here. Allocates nothing. Standard library only.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace garno7 {

// A decimal number: sign, digits and the power of ten of its last digit.
// The value is digits × 10^lastPower; zeros right of the last digit are
// implied, so 1e300 is the digit 1 and lastPower 300.
class DecimalDigits {
public:
    static constexpr std::size_t kCapacity = 20; // 17 significant digits, a carry, and room

    bool negative = false;
    int lastPower = 0;

    std::string_view digits() const { return {digits_.data(), size_}; }
    bool isZero() const { return size_ == 1 && digits_[0] == '0'; }
    // The power of ten of the first digit.
    int firstPower() const { return lastPower + static_cast<int>(size_) - 1; }
    // The digit standing at 10^power (zero outside the digits).
    char digitAt(int power) const;

    void assign(std::string_view digits, int lastPower, bool negative);

    friend bool operator==(const DecimalDigits &a, const DecimalDigits &b)
    {
        return a.negative == b.negative && a.lastPower == b.lastPower && a.digits() == b.digits();
    }

private:
    std::array<char, kCapacity> digits_{'0'};
    std::size_t size_ = 1;
};

// Every digit of the shortest form that reads back as `value`, trailing
// zeros dropped; zero for zero and for a value that is not finite.
DecimalDigits shortestDigits(double value);

// `value` rounded to `decimals` places after the point (negative: left of
// it), halves away from zero; trailing zeros dropped. Zero when nothing is
// left; the sign of a value that rounds to zero is dropped too.
DecimalDigits roundedToDecimals(double value, int decimals);

namespace detail {
// The rule itself: the shortest form's digits rounded. roundedToDecimals
// skips the digits where the value lies clear of a half and gives the same.
DecimalDigits roundedOnShortestDigits(double value, int decimals);
} // namespace detail

// Rounded to `significant` digits, but never fewer than the whole digits of
// a number below 10^15 (125664 keeps its six).
DecimalDigits roundedToSignificant(double value, int significant);

// The number written plainly, as few digits as it has, never grouped:
// "-12,5" with ',' as the decimal point, "1000000", "0,00025".
std::string plainText(const DecimalDigits &number, char decimalPoint);
// The same appended to `out`, with a decimal point of any length.
void appendPlainText(std::string &out, const DecimalDigits &number, std::string_view decimalPoint);

} // namespace garno7
