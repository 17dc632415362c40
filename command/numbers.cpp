#include "command/numbers.h"

#include "calc/decimal_rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace garno7 {

namespace {

// The locale as readNumber uses it, worked out once per thread and locale:
// copying a locale and setting its options costs more than reading a number,
// and a schedule reads a dozen numbers a row.
struct ReadingLocale {
    QLocale locale;
    QLocale strict;       // rejects digit grouping
    char16_t decimal = 0; // the decimal separator when plain texts may skip QLocale, else 0
    QString decimalPoint;
    QByteArray decimalPointUtf8;
};

const ReadingLocale &readingLocale(const QLocale &locale)
{
    thread_local std::optional<ReadingLocale> cached;
    if (!cached || !(cached->locale == locale)) {
        ReadingLocale reading{locale, locale, 0, {}, {}};
        reading.strict.setNumberOptions(QLocale::RejectGroupSeparator);
        const QString point = locale.decimalPoint();
        const bool plain = point.size() == 1 && point[0] != u'-' && !point[0].isDigit() && locale.zeroDigit() == u"0" &&
                           locale.negativeSign() == u"-";
        reading.decimal = plain ? point[0].unicode() : 0;
        reading.decimalPoint = point;
        reading.decimalPointUtf8 = point.toUtf8();
        cached = std::move(reading);
    }
    return *cached;
}

// A text of ASCII digits with an optional leading minus and at most one
// decimal separator between digits ("-12,5"), read exactly as QLocale reads
// it (both give the nearest double) without QLocale's general machinery.
// Nothing for any other text, which QLocale then reads.
std::optional<double> readPlainNumber(const QString &text, char16_t decimal)
{
    std::array<char, 64> digits;
    const qsizetype size = text.size();
    if (decimal == 0 || size == 0 || size >= static_cast<qsizetype>(digits.size()))
        return std::nullopt;
    const QChar *chars = text.constData();
    qsizetype i = chars[0] == u'-' ? 1 : 0;
    bool seenDecimal = false;
    bool digitBefore = false;
    digits[0] = '-';
    for (; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits[static_cast<std::size_t>(i)] = static_cast<char>(c);
            digitBefore = true;
        } else if (c == decimal && !seenDecimal && digitBefore && i + 1 < size) {
            digits[static_cast<std::size_t>(i)] = '.';
            seenDecimal = true;
            digitBefore = false;
        } else {
            return std::nullopt;
        }
    }
    if (!digitBefore)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + size, value);
    if (error != std::errc() || end != digits.data() + size || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    const ReadingLocale &reading = readingLocale(locale);
    if (const std::optional<double> plain = readPlainNumber(text, reading.decimal))
        return plain;
    bool ok = false;
    const double value = reading.strict.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

// The digits of `number` written with exactly `decimals` places after the
// separator: the whole digits (at least one), then the decimals.
template <typename Writer> void emitDigits(const DecimalDigits &number, int decimals, Writer &writer)
{
    for (int power = std::max(number.firstPower(), 0); power >= 0; --power)
        writer.digit(number.digitAt(power));
    if (decimals > 0)
        writer.point();
    for (int power = -1; power >= -decimals; --power)
        writer.digit(number.digitAt(power));
}

} // namespace

namespace {

bool isRounded(double value, DisplayFormat format)
{
    return std::isfinite(value) && format != DisplayFormat::Shortest && format != DisplayFormat::AsTyped;
}

int decimalsOf(DisplayFormat format)
{
    return format == DisplayFormat::TwoDecimals ? 2 : 0;
}

} // namespace

QString formatNumber(double value, DisplayFormat format, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    if (!isRounded(value, format)) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(value, 'f', QLocale::FloatingPointShortest);
    }
    return formatDecimals(value, decimalsOf(format), locale);
}

QString formatDecimals(double value, int decimals, const QLocale &locale)
{
    Q_ASSERT(decimals >= 0 && decimals <= 9);
    if (!std::isfinite(value))
        return locale.toString(value);
    // A value that rounds to zero shows no minus sign: the rounding drops it.
    const DecimalDigits rounded = roundedToDecimals(value, decimals);
    const QString &point = readingLocale(locale).decimalPoint;
    QString text;
    text.reserve(24);
    if (rounded.negative)
        text += u'-';
    struct {
        QString &text;
        const QString &separator;
        void digit(char c) { text += QLatin1Char(c); }
        void point() { text += separator; }
    } writer{text, point};
    emitDigits(rounded, decimals, writer);
    return text;
}

void appendFormattedNumber(QByteArray &out, double value, DisplayFormat format, const QLocale &locale)
{
    if (!isRounded(value, format)) {
        out.append(formatNumber(value, format, locale).toUtf8());
        return;
    }
    appendDecimals(out, value, decimalsOf(format), locale);
}

void appendDecimals(QByteArray &out, double value, int decimals, const QLocale &locale)
{
    Q_ASSERT(decimals >= 0 && decimals <= 9);
    if (!std::isfinite(value)) {
        out.append(locale.toString(value).toUtf8());
        return;
    }
    const DecimalDigits rounded = roundedToDecimals(value, decimals);
    if (rounded.negative)
        out.append('-');
    struct {
        QByteArray &out;
        const QByteArray &separator;
        void digit(char c) { out.append(c); }
        void point() { out.append(separator); }
    } writer{out, readingLocale(locale).decimalPointUtf8};
    emitDigits(rounded, decimals, writer);
}

} // namespace garno7
