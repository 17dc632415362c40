#include "bench_targets.h"
#include "fixtures.h"

#include "command/modRun.h"
#include "report/calculation_report.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

PreparedCalculation workedExample()
{
    return std::get<PreparedCalculation>(prepareCalculation(workedExampleStore(), kComma));
}

// The whole report of the worked example, laid out and painted into a PDF
// held in memory, so that no disk time hides in the figure.
void reportPdfBench(benchmark::State &state)
{
    const PreparedCalculation prepared = workedExample();
    const QDateTime issuedAt(QDate(2026, 1, 2), QTime(3, 4));
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            if (paintCalculationReport(writer, prepared, {}, kComma, issuedAt) == 0)
                state.SkipWithError("the report was not painted");
        }
        bytes = buffer.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(reportPdfBench)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace garno7

int main(int argc, char **argv)
{
    // Fonts and painting need a platform, a window system does not.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Compared with the startup floor by bench/compare_startup.sh.
    return garno7::bench::runBenchmarks(argc, argv, nullptr);
}
