#include "report/rich_text.h"

#include "calc/quantities.h"

#include <array>
#include <string_view>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr QChar kNoBreakSpace = QChar(0x00A0);
constexpr QChar kWordJoiner = QChar(0x2060);

bool isOperator(QChar c)
{
    return QStringView(u"=+−-×/<>≤≥·;:").contains(c);
}

bool isWordCharacter(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (c.isLetter())
        return true;
    // The digit of "M1d,mín", between letters (not that of "fck^(2/3)").
    if (c.isDigit())
        return at > 0 && at + 1 < text.size() && text[at - 1].isLetter() && text[at + 1].isLetter();
    // The comma of "As,mín" and "As,calc", between letters.
    return c == u',' && at > 0 && at + 1 < text.size() && text[at - 1].isLetter() && text[at + 1].isLetter();
}

} // namespace

RichText::RichText(const QString &text, unsigned style)
{
    if (!text.isEmpty())
        runs_.append({text, style});
}

RichText &RichText::operator+=(const RichText &other)
{
    for (const TextRun &run : other.runs_) {
        if (!runs_.isEmpty() && runs_.last().style == run.style)
            runs_.last().text += run.text;
        else
            runs_.append(run);
    }
    return *this;
}

RichText RichText::styled(unsigned style) const
{
    RichText result = *this;
    for (TextRun &run : result.runs_)
        run.style |= style;
    return result;
}

QString RichText::plainText() const
{
    QString text;
    for (const TextRun &run : runs_)
        text += (run.style & kSuperscript) ? u"^("_s + run.text + u')' : run.text;
    return text;
}

bool isSymbol(QStringView word)
{
    // The capacity methods' own symbols, which are no quantity of the table.
    for (const QStringView methodSymbol : {u"NL", u"rL", u"RL", u"RP"})
        if (word == methodSymbol)
            return true;
    for (const QuantityInfo &row : kQuantities)
        if (!row.symbol.empty() &&
            word == QString::fromUtf8(row.symbol.data(), static_cast<qsizetype>(row.symbol.size())))
            return true;
    return false;
}

RichText symbolText(QStringView symbol)
{
    if (symbol.size() < 2 || symbol == u"cob")
        return RichText(symbol.toString());
    QStringView index = symbol.sliced(1);
    if (index.startsWith(u','))
        index = index.sliced(1);
    return RichText(symbol.first(1).toString()) + RichText(index.toString(), kSubscript);
}

QString keptTogether(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        const bool hasNext = at + 1 < text.size();
        // After a number, or after the % of "0,4 % Ap".
        const bool afterNumber = at > 0 && (text[at - 1].isDigit() || text[at - 1] == u'%');
        if (c == u' ' && afterNumber && hasNext && !isOperator(text[at + 1]) && text[at + 1] != u' ') {
            result += kNoBreakSpace;
            continue;
        }
        result += c;
        if ((c == u'/' || c == u'·') && hasNext && text[at + 1] != u' ' && at > 0 && text[at - 1] != u' ')
            result += kWordJoiner;
    }
    return result;
}

RichText formulaText(QStringView text)
{
    RichText result;
    QString plain;
    qsizetype at = 0;
    while (at < text.size()) {
        if (isWordCharacter(text, at)) {
            qsizetype end = at;
            while (end < text.size() && isWordCharacter(text, end))
                ++end;
            const QStringView word = text.sliced(at, end - at);
            if (isSymbol(word)) {
                result += plain;
                plain.clear();
                result += symbolText(word);
            } else {
                plain += word;
            }
            at = end;
            continue;
        }
        const QChar c = text[at];
        // An exponent written "^(2/3)" in the tables is set raised.
        if (c == u'^' && at + 1 < text.size() && text[at + 1] == u'(') {
            const qsizetype close = text.indexOf(u')', at + 2);
            if (close > at + 2) {
                result += plain;
                plain.clear();
                result += RichText(text.sliced(at + 2, close - at - 2).toString(), kSuperscript);
                at = close + 1;
                continue;
            }
        }
        const bool keptWithNext = c == u' ' && at > 0 && text[at - 1].isDigit() && at + 1 < text.size() &&
                                  !isOperator(text[at + 1]) && text[at + 1] != u' ';
        plain += keptWithNext ? kNoBreakSpace : c;
        ++at;
    }
    result += plain;
    return result;
}

} // namespace garno7
