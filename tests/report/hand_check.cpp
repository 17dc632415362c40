#include "hand_check.h"

#include <QRegularExpression>

#include <gmpxx.h>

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

// A value worked out by hand: an exact rational while only + − × / and
// whole-number functions of printed decimals made it, a double once π, a
// sine or a power 2/3 took part.
struct Value {
    bool exact = true;
    mpq_class rational;
    double approximate = 0;

    static Value of(const mpq_class &q)
    {
        Value v;
        v.rational = q;
        v.rational.canonicalize();
        v.approximate = v.rational.get_d();
        return v;
    }
    static Value inexact(double x)
    {
        Value v;
        v.exact = false;
        v.approximate = x;
        return v;
    }
    double toDouble() const { return exact ? rational.get_d() : approximate; }
};

Value combine(const Value &a, const Value &b, char op)
{
    if (a.exact && b.exact && !(op == '/' && b.rational == 0)) {
        switch (op) {
        case '+':
            return Value::of(a.rational + b.rational);
        case '-':
            return Value::of(a.rational - b.rational);
        case '*':
            return Value::of(a.rational * b.rational);
        default:
            return Value::of(a.rational / b.rational);
        }
    }
    const double x = a.toDouble();
    const double y = b.toDouble();
    switch (op) {
    case '+':
        return Value::inexact(x + y);
    case '-':
        return Value::inexact(x - y);
    case '*':
        return Value::inexact(x * y);
    default:
        return Value::inexact(x / y);
    }
}

mpz_class floorOf(const mpq_class &q)
{
    mpz_class result;
    mpz_fdiv_q(result.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
    return result;
}

mpq_class powerOfTen(int exponent)
{
    mpz_class ten = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        ten *= 10;
    return exponent >= 0 ? mpq_class(ten) : mpq_class(mpz_class(1), ten);
}

// The report's whole-number functions near a whole number: a value within a
// part in 10⁹ of one counts as that number (the report's conventions).
constexpr double kWholeTolerance = 1e-9;

// Recursive descent over the report's arithmetic: + − × / ( ) ² ^(2/3),
// inteiro(), ⌈ ⌉, ⌊ ⌋, | |, máx(a; b), mín(a; b), sen(), π and numbers as
// the locale writes them.
class Calculator {
public:
    Calculator(const QString &text, const QLocale &locale)
        : text_(text), decimal_(locale.decimalPoint().front()), group_(locale.groupSeparator().front())
    {
    }

    std::optional<Value> value()
    {
        const Value result = sum();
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

    Value sum()
    {
        Value result = product();
        while (ok_) {
            if (take(u"+"))
                result = combine(result, product(), '+');
            else if (take(u"−") || take(u"-"))
                result = combine(result, product(), '-');
            else
                break;
        }
        return result;
    }

    Value product()
    {
        Value result = power();
        while (ok_) {
            if (take(u"×"))
                result = combine(result, power(), '*');
            else if (take(u"/"))
                result = combine(result, power(), '/');
            else
                break;
        }
        return result;
    }

    Value power()
    {
        Value result = unary();
        while (ok_) {
            if (take(u"²"))
                result = combine(result, result, '*');
            else if (take(u"^(2/3)"))
                result = Value::inexact(std::pow(result.toDouble(), 2.0 / 3.0));
            else
                break;
        }
        return result;
    }

    Value unary()
    {
        if (take(u"−") || take(u"-"))
            return combine(Value::of(0), unary(), '-');
        return primary();
    }

    // What closes a function's argument: ")" or the bracket's own sign.
    Value argument(QStringView close)
    {
        const Value x = sum();
        ok_ = ok_ && take(close);
        return x;
    }

    // ⌈x⌉ or ⌊x⌋, x within the tolerance of a whole number taken as it.
    static Value whole(const Value &x, bool up)
    {
        const double d = x.toDouble();
        const double nudged = up ? d - kWholeTolerance * std::fabs(d) : d + kWholeTolerance * std::fabs(d);
        const double near = up ? std::ceil(nudged) : std::floor(nudged);
        return Value::of(mpq_class(near));
    }

    Value primary()
    {
        if (take(u"(")) {
            const Value inner = sum();
            ok_ = ok_ && take(u")");
            return inner;
        }
        if (take(u"π"))
            return Value::inexact(std::numbers::pi);
        if (take(u"inteiro(")) {
            const Value x = argument(u")");
            // To the nearest integer, halves to the even one.
            if (x.exact) {
                const mpz_class below = floorOf(x.rational);
                const mpq_class fraction = x.rational - below;
                const mpq_class half(1, 2);
                if (fraction > half || (fraction == half && mpz_odd_p(below.get_mpz_t())))
                    return Value::of(mpq_class(below + 1));
                return Value::of(mpq_class(below));
            }
            const double below = std::floor(x.approximate);
            const double fraction = x.approximate - below;
            if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
                return Value::of(mpq_class(below + 1));
            return Value::of(mpq_class(below));
        }
        if (take(u"⌈"))
            return whole(argument(u"⌉"), true);
        if (take(u"⌊"))
            return whole(argument(u"⌋"), false);
        if (take(u"|")) {
            const Value x = argument(u"|");
            return x.exact ? Value::of(abs(x.rational)) : Value::inexact(std::fabs(x.approximate));
        }
        const bool maximum = take(u"máx(");
        if (maximum || take(u"mín(")) {
            const Value first = sum();
            ok_ = ok_ && take(u";");
            const Value second = argument(u")");
            const bool firstLarger =
                first.exact && second.exact ? first.rational > second.rational : first.toDouble() > second.toDouble();
            return firstLarger == maximum ? first : second;
        }
        if (take(u"sen(")) {
            const Value x = argument(u")");
            return Value::inexact(std::sin(x.toDouble()));
        }
        return number();
    }

    Value number()
    {
        skipSpaces();
        std::string digits;
        int decimals = -1;
        while (at_ < text_.size()) {
            const QChar c = text_[at_];
            const bool nextIsDigit = at_ + 1 < text_.size() && text_[at_ + 1].isDigit();
            if (c.isDigit()) {
                digits += static_cast<char>(c.unicode());
                if (decimals >= 0)
                    ++decimals;
            } else if (c == decimal_ && nextIsDigit && decimals < 0) {
                decimals = 0;
            } else if (!(c == group_ && nextIsDigit)) {
                break;
            }
            ++at_;
        }
        if (digits.empty()) {
            ok_ = false;
            return Value::of(0);
        }
        mpq_class result(mpz_class(digits, 10));
        result /= powerOfTen(std::max(decimals, 0));
        // "10⁻⁷": a power of ten written with its exponent raised.
        if (digits == "10" && decimals < 0 && at_ < text_.size() &&
            (text_[at_] == u'⁻' || superscriptValue(text_[at_]) >= 0)) {
            const bool negative = text_[at_] == u'⁻';
            if (negative)
                ++at_;
            int exponent = 0;
            while (at_ < text_.size() && superscriptValue(text_[at_]) >= 0)
                exponent = exponent * 10 + superscriptValue(text_[at_++]);
            result = powerOfTen(negative ? -exponent : exponent);
        }
        return Value::of(result);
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

const QStringList kUnits{u"kN/cm²"_s, u"kN·m"_s, u"cm²"_s,  u"cm"_s, u"mm"_s, u"m³"_s,  u"m"_s,           u"kN"_s,
                         u"kPa"_s,    u"MPa"_s,  u"kg/m"_s, u"kg"_s, u"%"_s,  u"bpf"_s, u"golpes/30 cm"_s};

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

// The printed number's value, exactly.
mpq_class exactValue(const Decimal &number)
{
    mpq_class value(mpz_class(number.digits, 10));
    value *= powerOfTen(number.lastPower);
    return number.negative ? mpq_class(-value) : value;
}

// Whether `printed` is `value` rounded at its last digit, halves away from
// zero; `half` is set when the value lies exactly halfway, where a reader
// rounding the other way would read another digit.
//
// A calculated number stands for four significant digits at least, the
// zeros its printing drops included: "817" reads 817,0, and 578,5 + 238,6 =
// 817,1 does not give it.
bool roundsTo(const Value &value, const Decimal &printed, bool &half)
{
    Decimal expected = printed;
    expected.normalise();
    const int firstPower = expected.lastPower + static_cast<int>(expected.digits.size()) - 1;
    const int lastPower = expected.digits == "0" ? printed.lastPower : std::min(printed.lastPower, firstPower - 3);
    if (!value.exact)
        return rounded(value.approximate, lastPower) == expected;
    const mpq_class scaled = abs(value.rational) / powerOfTen(lastPower);
    const mpz_class below = floorOf(scaled);
    const mpq_class fraction = scaled - below;
    half = fraction == mpq_class(1, 2);
    const mpz_class digits = fraction >= mpq_class(1, 2) ? mpz_class(below + 1) : below;
    mpq_class roundedValue = mpq_class(digits) * powerOfTen(lastPower);
    if (value.rational < 0)
        roundedValue = -roundedValue;
    return roundedValue == exactValue(expected);
}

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
        // "inteiro(10,05 / 2,0106) = inteiro(5)": the quotient is printed as 5;
        // and the whole numbers of both sides must agree: ⌈15,71 / 0,7854⌉ is
        // 21 though its quotient, 20,0025, prints as 20.
        for (const auto &[open, close] :
             {std::pair{u"inteiro("_s, u")"_s}, std::pair{u"⌈"_s, u"⌉"_s}, std::pair{u"⌊"_s, u"⌋"_s}})
            if (from.startsWith(open) && to.startsWith(open) && from.endsWith(close) && to.endsWith(close)) {
                const std::optional<Value> wholeFrom = Calculator(normalised(from), locale).value();
                const std::optional<Value> wholeTo = Calculator(normalised(to), locale).value();
                if (wholeFrom && wholeTo && wholeFrom->toDouble() != wholeTo->toDouble())
                    faults.append(u"%1 = %2: the whole numbers differ (%3 and %4)"_s.arg(from, to)
                                      .arg(wholeFrom->toDouble())
                                      .arg(wholeTo->toDouble()));
                from = from.sliced(open.size()).chopped(close.size());
                to = to.sliced(open.size()).chopped(close.size());
            }
        const std::optional<Decimal> printed = printedNumber(to, locale);
        const std::optional<Value> value = Calculator(normalised(from), locale).value();
        if (!printed || !value)
            continue;
        ++steps;
        bool half = false;
        if (!roundsTo(*value, *printed, half))
            faults.append(u"%1 = %2 gives %3, not %2"_s.arg(from, to).arg(value->toDouble(), 0, 'g', 17));
        else if (half)
            faults.append(
                u"%1 = %2 lands on a half: a reader rounding halves the other way reads another digit"_s.arg(from, to));
    }
    if (!numeric.isEmpty())
        result.last = evaluatePrinted(numeric.last(), locale);
    return result;
}

} // namespace

std::optional<double> evaluatePrinted(const QString &expression, const QLocale &locale)
{
    const std::optional<Value> value = Calculator(normalised(expression), locale).value();
    if (!value)
        return std::nullopt;
    return value->toDouble();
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
