#include "window/results_table.h"

#include "command/numbers.h"
#include "command/quantity_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// A cell holds no tab or line break of its own, so the columns stay.
QString cell(QString text)
{
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
}

QString valueText(const QuantityInfo &row, const PreparedCalculation &calculation, const QLocale &locale)
{
    switch (row.role) {
    case Role::Input: {
        if (row.input)
            return formatNumber(calculation.inputs.*row.input, DisplayFormat::Shortest, locale);
        const QString typed = calculation.typed[row.id].trimmed();
        const std::optional<double> number = readNumber(typed, locale);
        return number ? formatNumber(*number, DisplayFormat::Shortest, locale) : typed;
    }
    case Role::Fixed:
        return formatNumber(calculation.fixed.*row.fixed, row.format, locale);
    case Role::Result:
    case Role::Intermediate: // no field of the window's; not listed
        break;
    }
    return displayText(row.id, valueOf(row, {}, {}, calculation.design.results), locale);
}

} // namespace

QString resultsTable(const PreparedCalculation &calculation, const QLocale &locale)
{
    QStringList rows{u"Grandeza\tValor\tUnidade\tDescrição"_s};
    for (const QuantityInfo &row : fieldQuantities())
        rows.append(QStringList{symbolOf(row.id), cell(valueText(row, calculation, locale)), unitOf(row.id),
                                descriptionOf(row.id)}
                        .join(u'\t'));
    return rows.join(u'\n') + u'\n';
}

} // namespace garno7
