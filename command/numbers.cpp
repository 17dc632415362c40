#include "command/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace garno7 {

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// Digits of |value| rounded to `decimals` places, halves away from zero,
// without a decimal point. The half is judged on the shortest decimal form
// that reads back as the value, the number a user would write down: 2.675
// gives 2.68 although its binary64 value lies just below the half. Neither
// QLocale nor printf rounds that way, so the digits are rounded here.
std::string roundedDigits(double value, int decimals)
{
    // Wide enough for the longest fixed form of a double (a subnormal).
    std::array<char, 400> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer.data(), written.ptr);

    const auto point = shortest.find('.');
    std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);
    const bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals), '0');

    std::string digits = whole + fraction;
    if (roundUp) {
        auto it = digits.rbegin();
        for (; it != digits.rend() && *it == '9'; ++it)
            *it = '0';
        if (it == digits.rend())
            digits.insert(digits.begin(), '1');
        else
            ++*it;
    }
    return digits;
}

} // namespace

QString formatNumber(double value, DisplayFormat format, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    if (format == DisplayFormat::Shortest || format == DisplayFormat::AsTyped) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'f', QLocale::FloatingPointShortest);
    }

    const int decimals = format == DisplayFormat::TwoDecimals ? 2 : 0;
    const std::string digits = roundedDigits(value, decimals);
    const bool isZero = digits.find_first_not_of('0') == std::string::npos;

    QString text;
    if (value < 0 && !isZero)
        text += u'-';
    const auto wholeDigits = digits.size() - static_cast<std::size_t>(decimals);
    text += QString::fromLatin1(digits.data(), static_cast<qsizetype>(wholeDigits));
    if (decimals > 0) {
        text += locale.decimalPoint();
        text += QString::fromLatin1(digits.data() + wholeDigits, decimals);
    }
    return text;
}

} // namespace garno7
