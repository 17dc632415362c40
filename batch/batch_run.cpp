#include "batch/batch_run.h"

#include "batch/csv_reader.h"
#include "batch/report_files.h"
#include "batch/streaming_save_file.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// "\rgarno7: 12000 linhas, 45 %" on stderr once the schedule passes 1,000
// rows, then at most five times a second, and the last count at the end.
// Nothing for a schedule that stderr would keep in a file.
class ProgressLine {
public:
    ProgressLine(bool enabled, qint64 totalBytes) : enabled_(enabled), totalBytes_(totalBytes) {}
    // A run that stops half way still leaves the line ended, for the reason
    // printed after it.
    ~ProgressLine()
    {
        if (shown_)
            std::fputc('\n', stderr);
    }
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    void update(qint64 rows, qint64 bytesRead)
    {
        if (!enabled_ || rows <= 1000 || (shown_ && clock_.elapsed() < 200))
            return;
        clock_.start();
        show(rows, totalBytes_ > 0 ? 100 * bytesRead / totalBytes_ : 0, "");
    }

    void end(qint64 rows)
    {
        if (shown_)
            show(rows, 100, "");
    }

private:
    void show(qint64 rows, qint64 percent, const char *end)
    {
        std::fprintf(stderr, "\rgarno7: %lld linhas, %lld %%%s", static_cast<long long>(rows),
                     static_cast<long long>(percent), end);
        std::fflush(stderr);
        shown_ = true;
    }

    bool enabled_;
    qint64 totalBytes_;
    QElapsedTimer clock_;
    bool shown_ = false;
};

BatchOutcome notRun(const QString &message)
{
    return {BatchStatus::NotRun, message};
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

BatchOutcome runBatch(const BatchRequest &request)
{
    QFile input(request.input);
    if (!input.open(QIODevice::ReadOnly))
        return notRun(u"não foi possível abrir a entrada %1: %2"_s.arg(shown(request.input), input.errorString()));

    CsvReader reader(input);
    if (request.convention)
        reader.setSeparator(request.convention->separator);
    switch (reader.readNext()) {
    case CsvReader::Result::Record:
        break;
    case CsvReader::Result::End:
        return notRun(u"%1 está vazia: falta a linha com os nomes das colunas"_s.arg(shown(request.input)));
    case CsvReader::Result::Failed:
        return notRun(u"%1, %2"_s.arg(shown(request.input), reader.error()));
    }
    const CsvRecord header = reader.record();
    const CsvConvention convention = request.convention.value_or(conventionForSeparator(reader.separator()));
    auto layout = ScheduleColumns::fromHeader(header);
    if (const auto *problem = std::get_if<QString>(&layout))
        return notRun(u"%1: %2"_s.arg(shown(request.input), *problem));
    const ScheduleColumns &columns = std::get<ScheduleColumns>(layout);

    std::unique_ptr<ReportFiles> reports;
    if (!request.reportFolder.isEmpty()) {
        if (!QDir().mkpath(request.reportFolder))
            return notRun(u"não foi possível criar a pasta %1"_s.arg(shown(request.reportFolder)));
        reports = std::make_unique<ReportFiles>(request.reportFolder, convention.locale, QDateTime::currentDateTime());
    }

    StreamingSaveFile output(request.output);
    if (const auto reason = output.open())
        return notRun(u"não foi possível gravar a saída %1: %2"_s.arg(shown(request.output), *reason));
    const auto outputFailed = [&](const QString &reason) {
        output.cancel();
        return notRun(u"não foi possível gravar a saída %1: %2"_s.arg(shown(request.output), reason));
    };

    const char separator = convention.separator;
    const QByteArrayView lineEnd = reader.firstLineEndsWithCrLf() ? "\r\n" : "\n";
    QByteArray &out = output.buffer();
    if (reader.startsWithByteOrderMark())
        out.append("\xEF\xBB\xBF");
    appendHeader(out, header, columns, separator, lineEnd);

    BatchOutcome outcome{BatchStatus::AllCalculated, {}};
    ProgressLine progress(request.showProgress, input.size());
    for (;;) {
        const CsvReader::Result result = reader.readNext();
        if (result == CsvReader::Result::End)
            break;
        if (result == CsvReader::Result::Failed) {
            output.cancel();
            if (reports)
                reports->finish();
            return notRun(u"%1, %2"_s.arg(shown(request.input), reader.error()));
        }
        const CsvRecord &record = reader.record();
        if (record.isBlank())
            continue;

        ScheduleRow row = calculateRow(record, columns, convention.locale);
        appendRow(out, record, columns, row, convention.locale, separator, lineEnd);
        if (!output.writeIfFull()) {
            if (reports)
                reports->finish();
            return outputFailed(*output.failure());
        }
        ++outcome.rows;
        if (!row.calculation)
            ++outcome.failedRows;
        else if (reports)
            reports->add(std::move(*row.calculation), columns.identificationOf(record), reader.recordNumber());
        progress.update(outcome.rows, reader.bytesRead());
    }
    progress.end(outcome.rows);

    if (reports) {
        if (const auto failure = reports->finish()) {
            output.cancel();
            return notRun(*failure);
        }
        outcome.reports = reports->written();
    }
    if (const auto reason = output.commit())
        return notRun(u"não foi possível gravar a saída %1: %2"_s.arg(shown(request.output), *reason));

    if (outcome.failedRows > 0) {
        outcome.status = BatchStatus::SomeRowsFailed;
        outcome.message =
            u"%1 de %2 estacas não calculadas; a coluna erro da saída diz por quê"_s.arg(outcome.failedRows)
                .arg(outcome.rows);
    }
    return outcome;
}

} // namespace garno7
