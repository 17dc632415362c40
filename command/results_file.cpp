#include "command/results_file.h"

#include "command/atomic_file.h"

#include <QStringEncoder>

#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QString integerLine(std::int16_t value)
{
    return (value < 0 ? u"-"_s : u" "_s) + QString::number(std::abs(int{value})) + u' ';
}

} // namespace

QString resultsFileText(const InputTexts &typed, const PileResults &results)
{
    std::array<QString, 15> lines; // 1-based
    for (const QuantityInfo &row : kQuantities) {
        if (row.fileLine == 0)
            continue;
        lines[row.fileLine] = row.role == Role::Input ? typed[row.id] : integerLine(results.*row.integer);
    }
    QString text;
    for (std::size_t line = 1; line < lines.size(); ++line)
        text += lines[line] + u"\r\n"_s;
    return text;
}

std::optional<QString> saveResultsFile(const InputTexts &typed, const PileResults &results)
{
    QStringEncoder encoder(QStringConverter::System);
    const QByteArray bytes = encoder.encode(resultsFileText(typed, results));
    return writeFileAtomically(kResultsFileName.toString(), bytes);
}

} // namespace garno7
