#include "report/report_numbers.h"

#include <cmath>

namespace garno7 {
namespace {

constexpr int kSignificantDigits = 4;
constexpr double kSmallest = 1e-4;
constexpr double kLargest = 1e12;

QString withoutTrailingZeros(QString text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (!text.contains(point))
        return text;
    const QString zero = locale.zeroDigit();
    while (text.endsWith(zero))
        text.chop(zero.size());
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

} // namespace

QString formatQuantity(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || (magnitude != 0 && (magnitude < kSmallest || magnitude >= kLargest))) {
        const QString text = plain.toString(value, 'e', kSignificantDigits - 1);
        const qsizetype exponent = text.indexOf(locale.exponential(), 0, Qt::CaseInsensitive);
        if (exponent < 0)
            return text;
        return withoutTrailingZeros(text.first(exponent), locale) + text.sliced(exponent);
    }

    const int wholeDigits = magnitude < 1 ? 0 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    int decimals = 0;
    if (magnitude >= 1)
        decimals = std::max(0, kSignificantDigits - wholeDigits);
    else if (magnitude > 0)
        decimals = kSignificantDigits - 1 - static_cast<int>(std::floor(std::log10(magnitude)));
    QString text = withoutTrailingZeros(plain.toString(value, 'f', decimals), locale);
    const QString negativeZero = locale.negativeSign() + locale.zeroDigit();
    return text == negativeZero ? QString(locale.zeroDigit()) : text;
}

} // namespace garno7
