#include "report/report_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr QChar kMinus = QChar(0x2212);
constexpr QChar kNoBreakSpace = QChar(0x00A0);

// The shortest decimal form of |value| as d1 d2 ... dn × 10^(first − n + 1),
// `first` being the power of ten of d1. QLocale and printf round the binary
// value, not this form, so the digits are taken here.
struct ShortestForm {
    std::string digits;
    int first = 0;
};

ShortestForm shortestForm(double value)
{
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
    const auto e = text.find('e');
    ShortestForm form;
    for (const char c : text.substr(0, e))
        if (c != '.')
            form.digits += c;
    const std::string_view exponent = text.substr(e + 1);
    std::from_chars(exponent.data() + (exponent.front() == '+' ? 1 : 0), exponent.data() + exponent.size(), form.first);
    return form;
}

// Zeros right of the decimal point say nothing and go.
PrintedNumber normalised(PrintedNumber number)
{
    while (number.lastPower < 0 && number.digits.size() > 1 && number.digits.back() == '0') {
        number.digits.pop_back();
        ++number.lastPower;
    }
    if (number.digits.find_first_not_of('0') == std::string::npos)
        return {};
    // Past 10^15 the whole part reads as a power of ten, so its zeros go too.
    if (std::fabs(number.value()) >= kLargestPlain)
        while (number.digits.size() > 1 && number.digits.back() == '0') {
            number.digits.pop_back();
            ++number.lastPower;
        }
    return number;
}

} // namespace

double PrintedNumber::value() const
{
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(lastPower);
    return std::strtod(text.c_str(), nullptr);
}

PrintedNumber exactNumber(double value)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    const ShortestForm form = shortestForm(value);
    return normalised({value < 0, form.digits, form.first - static_cast<int>(form.digits.size()) + 1});
}

PrintedNumber roundedToDecimals(double value, int decimals)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    const ShortestForm form = shortestForm(value);
    // Digits kept: those of a power of ten at or above 10^-decimals.
    const int kept = form.first + decimals + 1;
    const auto size = static_cast<int>(form.digits.size());
    if (kept >= size)
        return normalised({value < 0, form.digits, form.first - size + 1});
    if (kept < 0)
        return {};
    std::string digits = form.digits.substr(0, static_cast<std::size_t>(kept));
    if (form.digits[static_cast<std::size_t>(kept)] >= '5') {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it)
            *it = '0';
        if (it == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*it;
    }
    if (digits.empty())
        return {};
    return normalised({value < 0, digits, -decimals});
}

PrintedNumber roundedToSignificant(double value, int significant)
{
    if (value == 0 || !std::isfinite(value))
        return {};
    const int first = shortestForm(value).first;
    int decimals = significant - 1 - first;
    if (std::fabs(value) < kLargestPlain)
        decimals = std::max(decimals, 0);
    // 9,9996 to four digits gives 10: a carry may leave a digit more.
    return roundedToDecimals(value, decimals);
}

QString superscriptInteger(int value)
{
    static constexpr std::array<char16_t, 10> kDigits{u'⁰', u'¹', u'²', u'³', u'⁴', u'⁵', u'⁶', u'⁷', u'⁸', u'⁹'};
    QString text;
    for (const char c : std::to_string(std::abs(value)))
        text += QChar(kDigits[static_cast<std::size_t>(c - '0')]);
    return value < 0 ? QChar(u'⁻') + text : text;
}

QString numberText(const PrintedNumber &number, const QLocale &locale)
{
    const QString sign = number.negative ? QString(kMinus) : QString();
    const auto size = static_cast<int>(number.digits.size());
    const int first = number.lastPower + size - 1; // power of ten of the first digit
    const double magnitude = std::fabs(number.value());
    if (magnitude != 0 && (magnitude < kSmallestPlain || magnitude >= kLargestPlain)) {
        QString mantissa = QString::fromLatin1(number.digits.substr(0, 1));
        std::string rest = number.digits.substr(1);
        while (!rest.empty() && rest.back() == '0')
            rest.pop_back();
        if (!rest.empty())
            mantissa += locale.decimalPoint() + QString::fromLatin1(rest);
        return sign + mantissa + kNoBreakSpace + u'×' + kNoBreakSpace + u"10"_s + superscriptInteger(first);
    }

    std::string whole;
    std::string fraction;
    if (first < 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-first - 1), '0') + number.digits;
    } else {
        whole = number.digits.substr(0, static_cast<std::size_t>(std::min(first + 1, size)));
        whole.append(static_cast<std::size_t>(std::max(0, first + 1 - size)), '0');
        fraction = number.digits.substr(static_cast<std::size_t>(std::min(first + 1, size)));
    }
    // Below 10^15 the whole part fits a qlonglong, which QLocale groups as
    // the locale writes numbers.
    QLocale grouping = locale;
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = sign + grouping.toString(std::stoll(whole));
    if (!fraction.empty())
        text += locale.decimalPoint() + QString::fromLatin1(fraction);
    return text;
}

} // namespace garno7
