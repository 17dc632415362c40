// Arbitrary bytes as a pile schedule for garno7 --lote. The first byte picks
// the convention (the header decides, pt_BR or en_US); the rest is the file.
//
// A run must either refuse the file (exit status 2, one line saying why, no
// output file and no temporary file left) or write every non-blank row of
// it, in order, its columns untouched, followed by the fourteen results,
// verificacao and erro; a row is calculated exactly when its erro is empty,
// and then its five integer results are those of a direct calculate() of
// its inputs.

#include "batch/batch_run.h"
#include "batch/pile_schedule.h"
#include "calc/pile_design.h"
#include "command/csv_reader.h"
#include "command/numbers.h"
#include "require.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using namespace garno7;

using fuzz::require;

// In memory where the system has it: a run commits its output to disk, and
// libFuzzer runs thousands a second.
const QTemporaryDir &workDirectory()
{
    static const QTemporaryDir dir(QDir(u"/dev/shm"_s).exists() ? u"/dev/shm/garno7-fuzz-XXXXXX"_s : QString());
    if (!dir.isValid())
        std::abort();
    return dir;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<CsvRecord> recordsOf(const QByteArray &bytes, char separator, bool skipBlank)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(buffer);
    reader.setSeparator(separator);
    std::vector<CsvRecord> records;
    while (reader.readNext() == CsvReader::Result::Record)
        if (!skipBlank || records.empty() || !reader.record().isBlank())
            records.push_back(reader.record());
    return records;
}

QString textOf(const CsvRecord &record, qsizetype column)
{
    if (column < 0 || column >= record.size())
        return {};
    return QString::fromUtf8(record.field(column).toByteArray());
}

void checkRow(const CsvRecord &in, const CsvRecord &out, const ScheduleColumns &inputColumns,
              const ScheduleColumns &outputColumns, qsizetype width, const QLocale &locale)
{
    require(out.size() == width, "linha da saída com outra largura");
    const std::vector<qsizetype> &carried = inputColumns.carried();
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const QByteArray given = carried[i] < in.size() ? in.field(carried[i]).toByteArray() : QByteArray();
        require(out.field(static_cast<qsizetype>(i)).toByteArray() == given, "coluna da entrada alterada");
    }

    const qsizetype results = static_cast<qsizetype>(carried.size());
    const bool calculated = out.field(width - 1).isEmpty();
    const QString verdict = textOf(out, width - 2);
    if (!calculated) {
        for (qsizetype i = results; i < width - 1; ++i)
            require(out.field(i).isEmpty(), "linha com erro e com resultados");
        return;
    }
    require(verdict.startsWith(u"atende"_s) || verdict.startsWith(u"não atende: "_s), "veredito mal formado");

    PileInputs inputs;
    for (const QuantityInfo &row : inputQuantities()) {
        if (!row.input)
            continue;
        const std::optional<double> number = readNumber(textOf(out, outputColumns.columnOf(row.id)), locale);
        require(number.has_value(), "linha calculada com um dado ilegível");
        inputs.*row.input = *number;
    }
    const CalculationOutcome outcome = calculate(inputs);
    const auto *design = std::get_if<PileDesign>(&outcome);
    require(design != nullptr, "linha calculada que calculate() recusa");
    qsizetype column = results;
    for (const QuantityInfo &row : resultQuantities()) {
        if (row.integer)
            require(textOf(out, column) == QString::number(design->results.*row.integer),
                    "inteiro diferente de calculate()");
        ++column;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QTemporaryDir &dir = workDirectory();
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    BatchRequest request;
    request.input = dir.filePath(u"entrada.csv"_s);
    request.output = dir.filePath(u"saida.csv"_s);
    static const char *kConventions[] = {nullptr, "pt_BR", "en_US"};
    if (const char *name = kConventions[data[0] % 3])
        request.convention = conventionNamed(QString::fromLatin1(name));
    {
        QFile file(request.input);
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            std::abort();
    }
    QFile::remove(request.output);

    const BatchOutcome outcome = runBatch(request);
    if (outcome.status == BatchStatus::NotRun) {
        require(!outcome.message.isEmpty() && !outcome.message.contains(u'\n'), "recusa sem uma linha de motivo");
        require(!QFile::exists(request.output), "saída gravada numa recusa");
        require(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1, "arquivo temporário deixado");
        return 0;
    }

    // The convention the run used: the one given, else the header's.
    const char separator = [&] {
        if (request.convention)
            return request.convention->separator;
        QByteArray copy = input;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(buffer);
        reader.readNext();
        return reader.separator();
    }();
    const QLocale locale = conventionForSeparator(separator).locale;

    const std::vector<CsvRecord> in = recordsOf(input, separator, true);
    const std::vector<CsvRecord> out = recordsOf(readFile(request.output), separator, false);
    require(!in.empty() && in.size() == out.size(), "linhas perdidas ou a mais");
    const auto inputColumns = std::get<ScheduleColumns>(ScheduleColumns::fromHeader(in.front()));
    const auto outputLayout = ScheduleColumns::fromHeader(out.front());
    require(std::holds_alternative<ScheduleColumns>(outputLayout), "cabeçalho da saída ilegível");
    const auto &outputColumns = std::get<ScheduleColumns>(outputLayout);
    const qsizetype width = out.front().size();
    require(width == static_cast<qsizetype>(inputColumns.carried().size() + kResultCount + 2),
            "cabeçalho da saída com outra largura");

    qint64 failed = 0;
    for (std::size_t row = 1; row < in.size(); ++row) {
        checkRow(in[row], out[row], inputColumns, outputColumns, width, locale);
        failed += out[row].field(width - 1).isEmpty() ? 0 : 1;
    }
    require(outcome.failedRows == failed, "contagem de linhas com erro");
    require((outcome.status == BatchStatus::SomeRowsFailed) == (failed > 0), "código de saída");
    return 0;
}
