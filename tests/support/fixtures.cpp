#include "fixtures.h"

#include "command/numbers.h"

using namespace Qt::StringLiterals;

namespace garno7 {

TypedTexts workedExampleTexts(const QLocale &locale, const TypedTexts &changes)
{
    TypedTexts texts;
    for (const QuantityInfo &row : inputQuantities()) {
        QString text;
        switch (row.id) {
        case Quantity::Bb:
            text = u"60"_s;
            break;
        case Quantity::Hb:
            text = u"80"_s;
            break;
        case Quantity::Deb:
            text = u"10"_s;
            break;
        case Quantity::Det:
            text = u"20"_s;
            break;
        default:
            text = formatNumber(kWorkedExample.*row.input, DisplayFormat::Shortest, locale);
        }
        for (const auto &[quantity, changed] : changes)
            if (quantity == row.id)
                text = changed;
        texts.append({row.id, text});
    }
    return texts;
}

InMemoryFieldStore workedExampleStore(const QLocale &locale, const TypedTexts &changes)
{
    InMemoryFieldStore store;
    for (const auto &[quantity, text] : workedExampleTexts(locale, changes))
        store.setText(quantity, text);
    return store;
}

} // namespace garno7
