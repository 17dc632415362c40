#include "command/verdict.h"

#include "command/quantity_text.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QString withoutTrailingZeros(QString text, const QLocale &locale)
{
    const QString point = locale.decimalPoint();
    if (!text.contains(point))
        return text;
    while (text.endsWith(locale.zeroDigit()))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(point.size());
    return text;
}

} // namespace

QString measureText(double value, std::string_view unit, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const double magnitude = std::fabs(value);
    const int decimals = magnitude != 0 && magnitude < 1 ? 2 - static_cast<int>(std::floor(std::log10(magnitude))) : 2;
    QString text = withoutTrailingZeros(plain.toString(value, 'f', decimals), locale);
    if (text == locale.negativeSign() + locale.zeroDigit())
        text = locale.zeroDigit();
    if (!unit.empty())
        text += u' ' + fromUtf8(unit);
    return text;
}

QString verdictLine(std::span<const DesignCheck> checks)
{
    QStringList failed;
    QStringList unchecked;
    for (const DesignCheck &check : checks) {
        if (check.status == CheckStatus::Fails)
            failed.append(fromUtf8(check.failedName));
        else if (check.status == CheckStatus::NotChecked && check.notCheckedReason == kNotInformed)
            unchecked.append(fromUtf8(check.name));
    }
    if (failed.isEmpty()) {
        QString line = u"Todas as verificações atendem"_s;
        if (!unchecked.isEmpty())
            line += u" (não verificada por falta de dados: %1)"_s.arg(unchecked.join(u"; "_s));
        return line;
    }
    const QString count =
        failed.size() == 1 ? u"1 verificação não atende"_s : u"%1 verificações não atendem"_s.arg(failed.size());
    return u"%1: %2. Ctrl+I: memória de cálculo."_s.arg(count, failed.join(u"; "_s));
}

QString checkWithFigures(const DesignCheck &check, const QLocale &locale)
{
    // The name reads "left ≥ right" (the left side is what is provided) or
    // "left ≤ right" (the left side is what is asked for).
    const QString name = fromUtf8(check.name);
    const bool atMost = name.contains(u'≤');
    const QString relation = atMost ? u" ≤ "_s : u" ≥ "_s;
    const qsizetype split = name.indexOf(relation);
    if (split < 0)
        return name;
    const CheckedValue &left = atMost ? check.demand : check.capacity;
    const CheckedValue &right = atMost ? check.capacity : check.demand;
    const bool meets = check.status != CheckStatus::Fails;
    const QString shownRelation = meets ? relation : atMost ? u" > "_s : u" < "_s;

    auto side = [&](const QString &symbol, const CheckedValue &value) {
        const QString figure = measureText(value.value, value.unit, locale);
        // A limit that is a plain number ("20 mm", "8 %") is not named again.
        static const QRegularExpression plainNumber(u"^[0-9]+([,.][0-9]+)?( (mm|cm|%))?$"_s);
        if (symbol.isEmpty() || plainNumber.match(symbol).hasMatch())
            return figure;
        return symbol + u" = "_s + figure;
    };
    return name + u": "_s + side(name.first(split), left) + shownRelation +
           side(name.sliced(split + relation.size()), right);
}

QList<Quantity> fieldsToMark(const DesignCheck &check)
{
    QList<Quantity> results;
    QList<Quantity> inputs;
    for (const Quantity quantity : check.concerns)
        (info(quantity).role == Role::Result ? results : inputs).append(quantity);
    return results.isEmpty() ? inputs : results;
}

} // namespace garno7
