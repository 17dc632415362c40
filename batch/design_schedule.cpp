#include "batch/design_schedule.h"

#include "batch/schedule_logs.h"
#include "command/design_inputs.h"
#include "command/numbers.h"
#include "command/quantity_text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace garno7 {

ScheduleRow designRow(const CsvRecord &record, const ScheduleColumns &columns, const QLocale &locale,
                      const RowSite *site)
{
    ScheduleRow row;
    row.error = fieldsBeyondHeader(record, columns);
    if (row.error.isEmpty() && site)
        row.error = site->error;
    if (!row.error.isEmpty())
        return row;

    auto settings = columns.settings().settingsOf(record, locale);
    if (auto *problem = std::get_if<QString>(&settings)) {
        row.error = std::move(*problem);
        return row;
    }
    const RowSettings &chosen = std::get<RowSettings>(settings);
    const PileSite *pileSite = site && site->site ? &*site->site : nullptr;
    const RecordFields typed(record, columns, chosen.criteria, pileSite);
    const auto loads = readSearchLoads(typed, locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&loads)) {
        row.error = failure->cause;
        return row;
    }
    if (const std::optional<SearchProblem> problem = searchProblem(std::get<SearchLoads>(loads), chosen.candidates)) {
        row.error = fromUtf8(problem->text);
        return row;
    }
    const std::vector<DiameterOutcome> outcomes = searchDesigns(std::get<SearchLoads>(loads), chosen.candidates);
    if (outcomes.empty() || !outcomes.front().proposal) {
        row.error = noDiameterFitsText(outcomes, locale);
        return row;
    }

    // What the row would hold once Aplicar had typed the proposal in.
    InMemoryFieldStore fields;
    fields.setCriteria(chosen.criteria);
    for (const QuantityInfo &input : inputQuantities())
        fields.setText(input.id, typed.text(input.id));
    if (pileSite)
        fields.setSite(*pileSite);
    writeProposal(fields, outcomes.front().proposal->inputs, locale);
    ScheduleRow designed = calculateFields(fields, locale);
    designed.proposal = outcomes.front().proposal;
    return designed;
}

QString noDiameterFitsText(const std::vector<DiameterOutcome> &outcomes, const QLocale &locale)
{
    QStringList sentences{u"Nenhum diâmetro atende"_s};
    for (std::size_t first = 0; first < outcomes.size();) {
        std::size_t end = first + 1;
        while (end < outcomes.size() && outcomes[end].reason == outcomes[first].reason)
            ++end;
        const QString from = formatNumber(outcomes[first].Be, DisplayFormat::Shortest, locale);
        const QString to = formatNumber(outcomes[end - 1].Be, DisplayFormat::Shortest, locale);
        const QString diameters = end - first == 1   ? u"Be %1 cm"_s.arg(from)
                                  : end - first == 2 ? u"Be %1 e %2 cm"_s.arg(from, to)
                                                     : u"Be %1 a %2 cm"_s.arg(from, to);
        sentences.append(diameters + u": "_s + fromUtf8(outcomes[first].reason));
        first = end;
    }
    return sentences.join(u". "_s);
}

} // namespace garno7
