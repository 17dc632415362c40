#include "command/numbers.h"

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

// The digits of |value| rounded to `decimals` places, halves away from zero,
// without a decimal point. The half is judged on the shortest decimal form
// that reads back as the value, the number a user would write down: 2.675
// gives 2.68 although its binary64 value lies just below the half. Neither
// QLocale nor printf rounds that way, so the digits are rounded here.
class RoundedDigits {
public:
    RoundedDigits(double value, int decimals)
    {
        // Wide enough for the longest fixed form of a double (a subnormal).
        std::array<char, 400> shortest; // left uninitialised: written before it is read
        // A whole number's shortest form is its integer's digits, which come
        // cheaper: counts and lengths are whole.
        const double magnitude = std::fabs(value);
        constexpr double kExactIntegers = 9007199254740992.0; // 2^53
        const auto written =
            magnitude < kExactIntegers && magnitude == std::trunc(magnitude)
                ? std::to_chars(shortest.data(), shortest.data() + shortest.size(), static_cast<long long>(magnitude))
                : std::to_chars(shortest.data(), shortest.data() + shortest.size(), magnitude,
                                std::chars_format::fixed);
        const std::string_view form(shortest.data(), static_cast<std::size_t>(written.ptr - shortest.data()));

        const auto point = form.find('.');
        const std::string_view whole = form.substr(0, point);
        const std::string_view fraction = point == std::string_view::npos ? std::string_view() : form.substr(point + 1);
        const auto places = static_cast<std::size_t>(decimals);
        const bool roundUp = fraction.size() > places && fraction[places] >= '5';

        // digits_[0] is kept free for a carry out of the leading digit.
        char *out = digits_.data() + 1;
        for (const char c : whole)
            *out++ = c;
        for (std::size_t i = 0; i < places; ++i)
            *out++ = i < fraction.size() ? fraction[i] : '0';
        size_ = static_cast<std::size_t>(out - digits_.data()) - 1;
        wholeSize_ = whole.size();
        if (roundUp) {
            char *digit = out - 1;
            for (; digit > digits_.data() && *digit == '9'; --digit)
                *digit = '0';
            if (digit == digits_.data()) {
                *digit = '1';
                begin_ = 0;
                ++size_;
                ++wholeSize_;
            } else {
                ++*digit;
            }
        }
    }

    std::string_view digits() const { return {digits_.data() + begin_, size_}; }
    std::size_t wholeSize() const { return wholeSize_; }

private:
    std::array<char, 404> digits_; // left uninitialised: written before it is read
    std::size_t begin_ = 1;
    std::size_t size_ = 0;
    std::size_t wholeSize_ = 0;
};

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

// A value that rounds to zero shows no minus sign.
bool showsMinus(double value, const RoundedDigits &rounded)
{
    return value < 0 && rounded.digits().find_first_not_of('0') != std::string_view::npos;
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
    const RoundedDigits rounded(value, decimals);
    const std::string_view digits = rounded.digits();
    const bool minus = showsMinus(value, rounded);
    const QString &point = readingLocale(locale).decimalPoint;

    // Built in place: a number is shown fourteen times a row in a schedule.
    QString text(static_cast<qsizetype>(minus) + static_cast<qsizetype>(digits.size()) +
                     (decimals > 0 ? point.size() : 0),
                 Qt::Uninitialized);
    QChar *out = text.data();
    if (minus)
        *out++ = u'-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == rounded.wholeSize())
            for (const QChar c : point)
                *out++ = c;
        *out++ = QLatin1Char(digits[i]);
    }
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
    const RoundedDigits rounded(value, decimals);
    const std::string_view digits = rounded.digits();
    if (showsMinus(value, rounded))
        out.append('-');
    out.append(digits.data(), static_cast<qsizetype>(rounded.wholeSize()));
    if (decimals > 0) {
        out.append(readingLocale(locale).decimalPointUtf8);
        out.append(digits.data() + rounded.wholeSize(), decimals);
    }
}

} // namespace garno7
