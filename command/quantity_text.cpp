#include "command/quantity_text.h"

#include "command/numbers.h"

using namespace Qt::StringLiterals;

namespace garno7 {

QString captionOf(Quantity quantity)
{
    const QuantityInfo &row = info(quantity);
    if (row.unit.empty())
        return fromUtf8(row.symbol);
    return fromUtf8(row.symbol) + u'(' + fromUtf8(row.unit) + u')';
}

QString displayText(Quantity quantity, double value, const QLocale &locale)
{
    return formatNumber(value, info(quantity).format, locale);
}

QString fixedParameterText(Quantity quantity, const QLocale &locale)
{
    const QuantityInfo &row = info(quantity);
    Q_ASSERT(row.fixed);
    return formatNumber(FixedParameters{}.*row.fixed, row.format, locale);
}

} // namespace garno7
