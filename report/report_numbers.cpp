#include "report/report_numbers.h"

#include "calc/decimal_rounding.h"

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

// The kernel's number as printed: below 10^15 the zeros of the whole part are
// digits of their own (1000 prints to its units), past it they go with the
// power of ten.
PrintedNumber printed(const DecimalDigits &number)
{
    PrintedNumber out;
    if (number.isZero())
        return out;
    out.negative = number.negative;
    out.digits = std::string(number.digits());
    out.lastPower = number.lastPower;
    if (std::fabs(out.value()) < kLargestPlain)
        while (out.lastPower > 0) {
            out.digits += '0';
            --out.lastPower;
        }
    return out;
}

} // namespace

double PrintedNumber::value() const
{
    const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(lastPower);
    return std::strtod(text.c_str(), nullptr);
}

PrintedNumber exactNumber(double value)
{
    return printed(shortestDigits(value));
}

PrintedNumber printedToDecimals(double value, int decimals)
{
    return printed(roundedToDecimals(value, decimals));
}

PrintedNumber printedToSignificant(double value, int significant)
{
    return printed(roundedToSignificant(value, significant));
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
