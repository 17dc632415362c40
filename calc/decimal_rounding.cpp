#include "calc/decimal_rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace garno7 {

char DecimalDigits::digitAt(int power) const
{
    const int index = firstPower() - power;
    if (index < 0 || index >= static_cast<int>(size_))
        return '0';
    return digits_[static_cast<std::size_t>(index)];
}

void DecimalDigits::assign(std::string_view digits, int last, bool minus)
{
    // No leading zeros, no trailing zeros: one form per number.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.remove_suffix(1);
        ++last;
    }
    if (digits.empty() || digits == "0") {
        digits_[0] = '0';
        size_ = 1;
        lastPower = 0;
        negative = false;
        return;
    }
    size_ = std::min(digits.size(), kCapacity);
    std::copy_n(digits.begin(), size_, digits_.begin());
    lastPower = last + static_cast<int>(digits.size() - size_);
    negative = minus;
}

DecimalDigits shortestDigits(double value)
{
    DecimalDigits out;
    if (value == 0 || !std::isfinite(value))
        return out;
    std::array<char, 40> buffer; // left uninitialised: written before it is read
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    std::array<char, 20> digits; // left uninitialised: written before it is read
    std::size_t size = 0;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits[size++] = c;
    int exponent = 0;
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power.front() == '+' ? 1 : 0), power.data() + power.size(), exponent);
    out.assign({digits.data(), size}, exponent - static_cast<int>(size) + 1, value < 0);
    return out;
}

DecimalDigits roundedToDecimals(double value, int decimals)
{
    const DecimalDigits shortest = shortestDigits(value);
    const int keptLast = -decimals; // the power of ten of the last digit kept
    if (shortest.isZero() || shortest.lastPower >= keptLast)
        return shortest;
    if (shortest.firstPower() < keptLast - 1)
        return {}; // below half a unit of the last place kept
    // Digits from the first down to 10^keptLast, with a place for a carry.
    std::array<char, DecimalDigits::kCapacity + 2> digits; // left uninitialised: written before it is read
    std::size_t size = 0;
    digits[size++] = '0';
    for (int power = std::max(shortest.firstPower(), keptLast); power >= keptLast; --power)
        digits[size++] = shortest.digitAt(power);
    if (shortest.digitAt(keptLast - 1) >= '5') {
        std::size_t at = size - 1;
        while (digits[at] == '9')
            digits[at--] = '0';
        ++digits[at];
    }
    DecimalDigits out;
    out.assign({digits.data(), size}, keptLast, value < 0);
    return out;
}

DecimalDigits roundedToSignificant(double value, int significant)
{
    const DecimalDigits shortest = shortestDigits(value);
    if (shortest.isZero())
        return shortest;
    int decimals = significant - 1 - shortest.firstPower();
    if (std::fabs(value) < 1e15)
        decimals = std::max(decimals, 0);
    // 9,9996 to four digits gives 10: a carry may leave a digit more.
    return roundedToDecimals(value, decimals);
}

std::string plainText(const DecimalDigits &number, char decimalPoint)
{
    std::string text = number.negative ? "-" : "";
    for (int power = std::max(number.firstPower(), 0); power >= 0; --power)
        text += number.digitAt(power);
    if (number.lastPower < 0) {
        text += decimalPoint;
        for (int power = -1; power >= number.lastPower; --power)
            text += number.digitAt(power);
    }
    return text;
}

} // namespace garno7
