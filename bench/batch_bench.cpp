// The batch mode: a schedule of piles through runBatch, against a floor that
// reads the same CSV with the same reader and writes a file of the same size
// in the same way, with no calculation. Also its parts, per row.
//
//   batch_bench [Google Benchmark options]
//   batch_bench --planilha ROWS PATH   writes a schedule for tools/bench.sh

#include "bench_targets.h"
#include "schedule_text.h"

#include "batch/batch_run.h"
#include "batch/pile_schedule.h"
#include "batch/streaming_save_file.h"
#include "command/csv_reader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr int kScheduleRows = 100000;
// The piles of a large site share few borings, each deep.
constexpr int kLogs = 50;
constexpr int kLogMetres = 200;

// One schedule file for every benchmark of a run.
class ScheduleFiles {
public:
    static ScheduleFiles &instance()
    {
        static ScheduleFiles files;
        return files;
    }
    QString input() const { return dir_.filePath(u"entrada.csv"_s); }
    QString inputWithLogs() const { return dir_.filePath(u"entrada-sondagens.csv"_s); }
    QString output() const { return dir_.filePath(u"saida.csv"_s); }
    bool ready() const { return ready_; }

private:
    ScheduleFiles()
    {
        ready_ = dir_.isValid() && write(input(), bench::scheduleText(kScheduleRows)) &&
                 write(inputWithLogs(), bench::scheduleTextWithLogs(kScheduleRows, kLogs)) &&
                 QDir(dir_.path()).mkdir(u"sondagens"_s);
        for (int log = 1; log <= kLogs && ready_; ++log)
            ready_ = write(dir_.filePath(u"sondagens/SP-%1.csv"_s.arg(log)), bench::boringLogText(log, kLogMetres));
    }
    static bool write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    QTemporaryDir dir_;
    bool ready_ = false;
};

void setPiles(benchmark::State &state, qint64 rowsPerIteration)
{
    state.SetItemsProcessed(state.iterations() * rowsPerIteration);
    state.counters["estacas/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rowsPerIteration), benchmark::Counter::kIsRate);
}

void scheduleBench(benchmark::State &state)
{
    const ScheduleFiles &files = ScheduleFiles::instance();
    if (!files.ready())
        state.SkipWithError("no schedule file");
    BatchRequest request;
    request.input = files.input();
    request.output = files.output();
    for (auto _ : state) {
        const BatchOutcome outcome = runBatch(request);
        if (outcome.rows != kScheduleRows)
            state.SkipWithError(qPrintable(outcome.message));
    }
    setPiles(state, kScheduleRows);
    state.counters["bytes"] = static_cast<double>(QFile(files.output()).size());
}
BENCHMARK(scheduleBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same piles, each taking Nf and Np from one of 50 logs of 200 metres.
void scheduleWithLogsBench(benchmark::State &state)
{
    const ScheduleFiles &files = ScheduleFiles::instance();
    if (!files.ready())
        state.SkipWithError("no schedule file");
    BatchRequest request;
    request.input = files.inputWithLogs();
    request.output = files.output();
    for (auto _ : state) {
        const BatchOutcome outcome = runBatch(request);
        if (outcome.rows != kScheduleRows || outcome.failedRows != 0)
            state.SkipWithError(qPrintable(u"%1 linhas, %2 com erro"_s.arg(outcome.rows).arg(outcome.failedRows)));
    }
    setPiles(state, kScheduleRows);
}
BENCHMARK(scheduleWithLogsBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same reader over the same file, and a file of the output's
// size written through the same atomic stream, each input row written back
// with as many bytes more as the results would take.
void scheduleFloorBench(benchmark::State &state)
{
    const ScheduleFiles &files = ScheduleFiles::instance();
    BatchRequest request;
    request.input = files.input();
    request.output = files.output();
    runBatch(request);
    const qint64 outputBytes = QFile(files.output()).size();
    const qint64 inputBytes = QFile(files.input()).size();
    const QByteArray padding((outputBytes - inputBytes) / (kScheduleRows + 1), 'x');
    const QString floorPath = files.output() + u".piso"_s;

    for (auto _ : state) {
        QFile input(files.input());
        if (!input.open(QIODevice::ReadOnly))
            state.SkipWithError("no schedule file");
        CsvReader reader(input);
        StreamingSaveFile output(floorPath);
        if (output.open())
            state.SkipWithError("cannot write");
        QByteArray &out = output.buffer();
        while (reader.readNext() == CsvReader::Result::Record) {
            // Each row into a string of its own and onto the buffer at once, as appendRow does.
            const CsvRecord &record = reader.record();
            std::string row;
            row.reserve(512);
            for (qsizetype i = 0; i < record.size(); ++i) {
                appendField(row, record.field(i), ';');
                row += ';';
            }
            row.append(padding.data(), static_cast<std::size_t>(padding.size()));
            row += '\n';
            out.append(row.data(), static_cast<qsizetype>(row.size()));
            output.writeIfFull();
        }
        if (output.commit())
            state.SkipWithError("cannot write");
    }
    setPiles(state, kScheduleRows);
    state.counters["bytes"] = static_cast<double>(QFile(floorPath).size());
}
BENCHMARK(scheduleFloorBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of one row, on rows already in memory.
class ParsedRows {
public:
    ParsedRows() : buffer_(&text_)
    {
        text_ = bench::scheduleText(1000);
        buffer_.open(QIODevice::ReadOnly);
        CsvReader reader(buffer_);
        reader.readNext();
        header = reader.record();
        columns = std::get<ScheduleColumns>(ScheduleColumns::fromHeader(header));
        while (reader.readNext() == CsvReader::Result::Record)
            rows.push_back(reader.record());
    }
    CsvRecord header;
    ScheduleColumns columns;
    std::vector<CsvRecord> rows;

private:
    QByteArray text_;
    QBuffer buffer_;
};

void csvReadBench(benchmark::State &state)
{
    const QByteArray text = bench::scheduleText(1000);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(buffer);
        while (reader.readNext() == CsvReader::Result::Record)
            benchmark::DoNotOptimize(reader.record());
    }
    setPiles(state, 1000);
}
BENCHMARK(csvReadBench);

void calculateRowBench(benchmark::State &state)
{
    const ParsedRows parsed;
    const CsvConvention convention = conventionForSeparator(';');
    std::size_t next = 0;
    for (auto _ : state) {
        ScheduleRow row = calculateRow(parsed.rows[next], parsed.columns, convention.locale);
        benchmark::DoNotOptimize(row);
        next = (next + 1) % parsed.rows.size();
    }
    setPiles(state, 1);
}
BENCHMARK(calculateRowBench);

void appendRowBench(benchmark::State &state)
{
    const ParsedRows parsed;
    const CsvConvention convention = conventionForSeparator(';');
    std::vector<ScheduleRow> rows;
    for (const CsvRecord &record : parsed.rows)
        rows.push_back(calculateRow(record, parsed.columns, convention.locale));
    QByteArray out;
    std::size_t next = 0;
    for (auto _ : state) {
        out.resize(0);
        appendRow(out, parsed.rows[next], parsed.columns, rows[next], convention.locale, ';', "\n");
        benchmark::DoNotOptimize(out);
        next = (next + 1) % rows.size();
    }
    setPiles(state, 1);
}
BENCHMARK(appendRowBench);

bool checkTargets(const bench::TargetReporter &reporter)
{
    // 250,000 piles a second on one core is 4 µs of CPU a pile; the wall
    // time also holds the waits for the disk.
    const double cpuPerPile = reporter.cpuNanoseconds("scheduleBench/real_time") / kScheduleRows;
    const double wallPerPile = reporter.nanoseconds("scheduleBench/real_time") / kScheduleRows;
    bool met = true;
    if (cpuPerPile > 0) {
        met = cpuPerPile <= 4000;
        std::printf("lote sem memórias: %.0f estacas por segundo de CPU, %.0f por segundo de relógio "
                    "(meta >= 250000 num núcleo) %s\n",
                    1e9 / cpuPerPile, 1e9 / wallPerPile, met ? "OK" : "FALHOU");
    }
    met = reporter.ratioAtMost("lote / piso (ler o CSV, gravar o mesmo tamanho)", "scheduleBench/real_time",
                               "scheduleFloorBench/real_time", 2.0) &&
          met;
    met = reporter.ratioAtMost("lote com 50 sondagens de 200 m / lote sem", "scheduleWithLogsBench/real_time",
                               "scheduleBench/real_time", 2.0) &&
          met;
    return met;
}

// `--planilha ROWS PATH`: the schedule tools/bench.sh measures whole
// processes on.
int writeSchedule(const char *rows, const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray text = bench::scheduleText(std::stoi(rows));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", path);
        return 1;
    }
    return 0;
}

} // namespace
} // namespace garno7

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--planilha") == 0)
        return garno7::writeSchedule(argv[2], argv[3]);
    return garno7::bench::runBenchmarks(argc, argv, garno7::checkTargets);
}
