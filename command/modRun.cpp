#include "command/modRun.h"

#include "command/atomic_file.h"
#include "command/numbers.h"
#include "command/quantity_text.h"

#include <QDir>
#include <QStringList>

#include <span>

using namespace Qt::StringLiterals;

namespace garno7 {

QList<std::pair<Quantity, QString>> resultTexts(const PileResults &results, const QLocale &locale)
{
    QList<std::pair<Quantity, QString>> texts;
    for (const QuantityInfo &row : resultQuantities())
        texts.append({row.id, displayText(row.id, valueOf(row, {}, {}, results), locale)});
    return texts;
}

RunOutcome runCalculation(FieldStore &fields, MessagePresenter &messages, const QLocale &locale)
{
    auto prepared = prepareCalculation(fields, locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&prepared)) {
        messages.show(failureMessage(*failure));
        return {RunOutcome::Status::Failed, failure->field};
    }
    const PreparedCalculation &calculation = std::get<PreparedCalculation>(prepared);

    for (const auto &[quantity, text] : resultTexts(calculation.design.results, locale))
        fields.setText(quantity, text);
    fields.showVerdict(calculation);

    if (const auto reason = saveResultsFile(calculation.typed, calculation.design.results)) {
        messages.show({u"Não foi possível gravar o arquivo GARNO7.TXT\n"_s + *reason, MessageIcon::Critical});
        return {RunOutcome::Status::FileNotSaved, std::nullopt};
    }

    QString confirmation = u"O arquivo GARNO7.TXT foi escrito na pasta de trabalho"_s;
    if (const std::optional<QString> folder = workingDirectoryPath()) // gone if deleted since
        confirmation += u'\n' + QDir::toNativeSeparators(QDir(*folder).filePath(kResultsFileName.toString()));
    messages.show({confirmation, MessageIcon::Information});
    return {RunOutcome::Status::Completed, std::nullopt};
}

} // namespace garno7
