#include "calc/decimal_rounding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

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

namespace {

// The value times 10^decimals when that product is small enough to be known
// within 10⁻⁶ of a unit and lies clear of a half (1e-5 away): then it rounds
// to the same whole number as the shortest form does, with no digit string
// worked out first. Nothing otherwise.
std::optional<double> clearOfHalf(double value, int decimals)
{
    constexpr std::array<double, 10> kPowers{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals < 0 || decimals > 9 || !std::isfinite(value))
        return std::nullopt;
    // Below 2³², a double's unit in the last place is under 10⁻⁶; the
    // product and the shortest form then differ by less than two of them.
    const double scaled = std::fabs(value) * kPowers[static_cast<std::size_t>(decimals)];
    if (!(scaled < 4294967296.0))
        return std::nullopt;
    const double whole = std::floor(scaled);
    if (std::fabs(scaled - whole - 0.5) <= 1e-5)
        return std::nullopt;
    return scaled - whole < 0.5 ? whole : whole + 1;
}

} // namespace

DecimalDigits roundedToDecimals(double value, int decimals)
{
    if (const std::optional<double> rounded = clearOfHalf(value, decimals)) {
        std::array<char, 12> digits; // left uninitialised: written before it is read
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<std::uint64_t>(*rounded));
        DecimalDigits out;
        out.assign({digits.data(), static_cast<std::size_t>(written.ptr - digits.data())}, -decimals, value < 0);
        return out;
    }
    return detail::roundedOnShortestDigits(value, decimals);
}

DecimalDigits detail::roundedOnShortestDigits(double value, int decimals)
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
    std::string text;
    appendPlainText(text, number, std::string_view(&decimalPoint, 1));
    return text;
}

void appendPlainText(std::string &out, const DecimalDigits &number, std::string_view decimalPoint)
{
    if (number.negative)
        out += '-';
    for (int power = std::max(number.firstPower(), 0); power >= 0; --power)
        out += number.digitAt(power);
    if (number.lastPower < 0) {
        out += decimalPoint;
        for (int power = -1; power >= number.lastPower; --power)
            out += number.digitAt(power);
    }
}

} // namespace garno7
