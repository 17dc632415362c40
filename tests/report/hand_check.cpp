#include "hand_check.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace garno7::test {
namespace {

// The page's no-break spaces read as spaces; its word joiners as nothing.
QString normalised(QString text)
{
    text.replace(QChar(0x00A0), u' ');
    text.remove(QChar(0x2060));
    return text.trimmed();
}

int superscriptValue(QChar c)
{
    static const QString digits = u"⁰¹²³⁴⁵⁶⁷⁸⁹"_s;
    return static_cast<int>(digits.indexOf(c));
}

// Recursive descent over the report's arithmetic: + − × / ( ) ² ^(2/3),
// inteiro(), máx(a; b), sen(), π and numbers as the locale writes them.
class Calculator {
public:
    Calculator(const QString &text, const QLocale &locale)
        : text_(text), decimal_(locale.decimalPoint().front()), group_(locale.groupSeparator().front())
    {
    }

    std::optional<double> value()
    {
        const double result = sum();
        skipSpaces();
        if (!ok_ || at_ != text_.size())
            return std::nullopt;
        return result;
    }

private:
    void skipSpaces()
    {
        while (at_ < text_.size() && text_[at_] == u' ')
            ++at_;
    }
    bool take(QStringView token)
    {
        skipSpaces();
        if (QStringView(text_).sliced(at_).startsWith(token)) {
            at_ += token.size();
            return true;
        }
        return false;
    }

    double sum()
    {
        double result = product();
        while (ok_) {
            if (take(u"+"))
                result += product();
            else if (take(u"−") || take(u"-"))
                result -= product();
            else
                break;
        }
        return result;
    }

    double product()
    {
        double result = power();
        while (ok_) {
            if (take(u"×"))
                result *= power();
            else if (take(u"/"))
                result /= power();
            else
                break;
        }
        return result;
    }

    double power()
    {
        double result = unary();
        while (ok_) {
            if (take(u"²"))
                result *= result;
            else if (take(u"^(2/3)"))
                result = std::pow(result, 2.0 / 3.0);
            else
                break;
        }
        return result;
    }

    double unary()
    {
        if (take(u"−") || take(u"-"))
            return -unary();
        return primary();
    }

    double primary()
    {
        if (take(u"(")) {
            const double inner = sum();
            ok_ = ok_ && take(u")");
            return inner;
        }
        if (take(u"π"))
            return std::numbers::pi;
        if (take(u"inteiro(")) {
            const double x = sum();
            ok_ = ok_ && take(u")");
            // To the nearest integer, halves to the even one.
            const double below = std::floor(x);
            const double fraction = x - below;
            if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
                return below + 1;
            return below;
        }
        if (take(u"máx(")) {
            const double first = sum();
            ok_ = ok_ && take(u";");
            const double second = sum();
            ok_ = ok_ && take(u")");
            return std::max(first, second);
        }
        if (take(u"sen(")) {
            const double x = sum();
            ok_ = ok_ && take(u")");
            return std::sin(x);
        }
        return number();
    }

    double number()
    {
        skipSpaces();
        std::string digits;
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            const bool nextIsDigit = at_ + 1 < text_.size() && text_[at_ + 1].isDigit();
            if (c.isDigit())
                digits += static_cast<char>(c.unicode());
            else if (c == decimal_ && nextIsDigit)
                digits += '.';
            else if (!(c == group_ && nextIsDigit))
                break;
            ++at_;
        }
        if (digits.empty()) {
            ok_ = false;
            return 0;
        }
        double result = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), result);
        // "10⁻⁷": a power of ten written with its exponent raised.
        if (digits == "10" && at_ < text_.size() && (text_[at_] == u'⁻' || superscriptValue(text_[at_]) >= 0)) {
            const bool negative = text_[at_] == u'⁻';
            if (negative)
                ++at_;
            int exponent = 0;
            while (at_ < text_.size() && superscriptValue(text_[at_]) >= 0)
                exponent = exponent * 10 + superscriptValue(text_[at_++]);
            result = std::pow(10.0, negative ? -exponent : exponent);
        }
        return result;
    }

    QString text_;
    qsizetype at_ = 0;
    QChar decimal_;
    QChar group_;
    bool ok_ = true;
};

// A decimal number as digits and the power of ten of the last one.
struct Decimal {
    bool negative = false;
    std::string digits;
    int lastPower = 0;

    void normalise()
    {
        const auto first = digits.find_first_not_of('0');
        digits = first == std::string::npos ? "0" : digits.substr(first);
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
            ++lastPower;
        }
        if (digits == "0") {
            negative = false;
            lastPower = 0;
        }
    }
    friend bool operator==(const Decimal &, const Decimal &) = default;
};

// A printed number ("−1.256,64", "1,5 × 10⁻⁷") read digit by digit, not
// through a double; nothing when the text is not one number.
std::optional<Decimal> printedNumber(const QString &text, const QLocale &locale)
{
    static const QRegularExpression shape(u"^(−?)([0-9.,]+)(?: × 10(⁻?)([⁰¹²³⁴⁵⁶⁷⁸⁹]+))?$"_s);
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Decimal number;
    number.negative = !match.captured(1).isEmpty();
    const QString mantissa = match.captured(2);
    const qsizetype point = mantissa.indexOf(locale.decimalPoint());
    for (const QChar c : mantissa)
        if (c.isDigit())
            number.digits += static_cast<char>(c.unicode());
    number.lastPower = point < 0 ? 0 : -static_cast<int>(mantissa.size() - point - 1);
    int exponent = 0;
    for (const QChar c : match.captured(4))
        exponent = exponent * 10 + superscriptValue(c);
    number.lastPower += match.captured(3).isEmpty() ? exponent : -exponent;
    // Not normalised: the last digit printed is the one a result is read to.
    return number;
}

// `value` rounded at 10^lastPower, halves away from zero, judged on the
// shortest decimal form of the double.
Decimal rounded(double value, int lastPower)
{
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer.data(), written.ptr);
    const auto e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int first = std::stoi(text.substr(e + 1));
    // Digits at or above 10^lastPower.
    const int kept = first - lastPower + 1;
    Decimal result{value < 0, "0", lastPower};
    if (kept <= 0) {
        result.digits = kept == 0 && digits[0] >= '5' ? "1" : "0";
        result.normalise();
        return result;
    }
    std::string whole = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(kept)));
    whole.append(static_cast<std::size_t>(std::max(0, kept - static_cast<int>(digits.size()))), '0');
    if (static_cast<std::size_t>(kept) < digits.size() && digits[static_cast<std::size_t>(kept)] >= '5') {
        int i = static_cast<int>(whole.size()) - 1;
        while (i >= 0 && whole[static_cast<std::size_t>(i)] == '9')
            whole[static_cast<std::size_t>(i--)] = '0';
        if (i < 0)
            whole.insert(whole.begin(), '1');
        else
            ++whole[static_cast<std::size_t>(i)];
    }
    result.digits = whole;
    result.normalise();
    return result;
}

const QStringList kUnits{u"kN/cm²"_s, u"kN·m"_s, u"cm²"_s, u"cm"_s,   u"mm"_s, u"m³"_s, u"m"_s,
                         u"kN"_s,     u"kPa"_s,  u"MPa"_s, u"kg/m"_s, u"kg"_s, u"%"_s,  u"bpf"_s};

QString withoutUnit(const QString &segment)
{
    for (const QString &unit : kUnits)
        if (segment.endsWith(u' ' + unit))
            return segment.chopped(unit.size() + 1);
    return segment;
}

// Arithmetic, not symbols: no letters but those of inteiro, máx and sen.
bool isArithmetic(const QString &segment)
{
    QString letters = segment;
    for (const QStringView word : {u"inteiro", u"máx", u"sen"})
        letters.remove(word.toString());
    for (const QChar c : letters)
        if (c.isLetter() && c != u'π')
            return false;
    return true;
}

struct ChainResult {
    std::optional<double> last; // the value the chain ends on
};

ChainResult checkChain(const QString &chain, const QLocale &locale, QStringList &faults, int &steps)
{
    QStringList numeric;
    for (const QString &segment : chain.split(u" = "_s)) {
        const QString bare = withoutUnit(segment.trimmed());
        if (isArithmetic(bare))
            numeric.append(bare);
    }
    ChainResult result;
    for (qsizetype i = 0; i + 1 < numeric.size(); ++i) {
        QString from = numeric[i];
        QString to = numeric[i + 1];
        // "inteiro(10,05 / 2,0106) = inteiro(5)": the quotient is printed as 5.
        if (from.startsWith(u"inteiro(") && to.startsWith(u"inteiro(") && to.endsWith(u')')) {
            from = from.sliced(8).chopped(1);
            to = to.sliced(8).chopped(1);
        }
        const std::optional<Decimal> printed = printedNumber(to, locale);
        const std::optional<double> value = evaluatePrinted(from, locale);
        if (!printed || !value)
            continue;
        ++steps;
        Decimal expected = *printed;
        expected.normalise();
        if (rounded(*value, printed->lastPower) != expected)
            faults.append(u"%1 = %2 gives %3, not %2"_s.arg(from, to).arg(*value, 0, 'g', 17));
    }
    if (!numeric.isEmpty())
        result.last = evaluatePrinted(numeric.last(), locale);
    return result;
}

} // namespace

std::optional<double> evaluatePrinted(const QString &expression, const QLocale &locale)
{
    return Calculator(normalised(expression), locale).value();
}

QStringList handCheck(const QString &line, const QLocale &locale, int *steps)
{
    QStringList faults;
    int checked = 0;
    // "Comprimento de uma barra: (De − cob + Deb + lb) / 100 = …": each part on its own.
    for (const QString &part : normalised(line).split(u": "_s)) {
        static const QRegularExpression relation(u" (≥|≤|<|>) "_s);
        const QRegularExpressionMatch match = relation.match(part);
        if (!match.hasMatch()) {
            checkChain(part, locale, faults, checked);
            continue;
        }
        const ChainResult left = checkChain(part.first(match.capturedStart()), locale, faults, checked);
        const ChainResult right = checkChain(part.sliced(match.capturedEnd()), locale, faults, checked);
        if (!left.last || !right.last)
            continue;
        ++checked;
        const QString sign = match.captured(1);
        const bool holds = sign == u"≥"   ? *left.last >= *right.last
                           : sign == u"≤" ? *left.last <= *right.last
                           : sign == u"<" ? *left.last < *right.last
                                          : *left.last > *right.last;
        if (!holds)
            faults.append(u"%1 does not hold"_s.arg(part));
    }
    if (steps)
        *steps += checked;
    return faults;
}

} // namespace garno7::test
