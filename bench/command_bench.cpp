#include "bench_targets.h"
#include "fixtures.h"

#include "calc/pile_design.h"
#include "command/modRun.h"
#include "command/numbers.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// The example where the axial-force formula governs the steel area.
constexpr PileInputs kLargeLoad = [] {
    PileInputs inputs = kWorkedExample;
    inputs.P = 40000;
    inputs.M = 0;
    return inputs;
}();

void calculateBench(benchmark::State &state, PileInputs inputs)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        CalculationOutcome outcome = calculate(inputs);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK_CAPTURE(calculateBench, worked_example, kWorkedExample);
BENCHMARK_CAPTURE(calculateBench, large_load, kLargeLoad);

void readNumberBench(benchmark::State &state)
{
    const QString text = u"1,4"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumber(text, kComma));
}
BENCHMARK(readNumberBench);

struct PatternCase {
    DisplayFormat pattern;
    double value;
};

// One value a pattern meets in the worked example.
constexpr PatternCase kPatternCases[] = {
    {DisplayFormat::Whole, 125663.99999999999},
    {DisplayFormat::TwoDecimals, 10.05312},
    {DisplayFormat::Count, 17},
    {DisplayFormat::Length, 98},
};

void formatNumberBench(benchmark::State &state)
{
    const PatternCase &use = kPatternCases[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(formatNumber(use.value, use.pattern, kComma));
}
BENCHMARK(formatNumberBench)->ArgName("pattern")->DenseRange(0, std::size(kPatternCases) - 1);

class SilentPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { benchmark::DoNotOptimize(message); }
};

// Moves into a fresh temporary directory for one benchmark and back after it.
class InTemporaryDirectory {
public:
    explicit InTemporaryDirectory(benchmark::State &state) : previous_(QDir::currentPath())
    {
        if (!dir_.isValid() || !QDir::setCurrent(dir_.path()))
            state.SkipWithError("no temporary directory");
    }
    ~InTemporaryDirectory() { QDir::setCurrent(previous_); }
    InTemporaryDirectory(const InTemporaryDirectory &) = delete;
    InTemporaryDirectory &operator=(const InTemporaryDirectory &) = delete;

private:
    QTemporaryDir dir_;
    QString previous_;
};

void runCalculationBench(benchmark::State &state)
{
    InTemporaryDirectory here(state);
    InMemoryFieldStore fields = workedExampleStore();
    SilentPresenter messages;
    for (auto _ : state) {
        const RunOutcome outcome = runCalculation(fields, messages, kComma);
        if (outcome.status != RunOutcome::Status::Completed)
            state.SkipWithError("the worked example did not complete");
    }
}
BENCHMARK(runCalculationBench);

// The floor under runCalculation: the same fourteen lines, already encoded,
// written the same way (a QSaveFile replaced on commit).
void bareSaveFileBench(benchmark::State &state)
{
    InTemporaryDirectory here(state);
    const QString path = kResultsFileName.toString();
    const QByteArray bytes = "40\r\n1000\r\n80\r\n60\r\n20\r\n10\r\n16\r\n5\r\n5\r\n"
                             " 5 \r\n 17 \r\n 19 \r\n 98 \r\n 54 \r\n";
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            state.SkipWithError("could not write the file");
    }
}
BENCHMARK(bareSaveFileBench);

bool checkTargets(const bench::TargetReporter &reporter)
{
    bool met = reporter.timeBelow("calculate (exemplo)", "calculateBench/worked_example", 200);
    met = reporter.timeBelow("calculate (P = 40000, M = 0)", "calculateBench/large_load", 200) && met;
    met =
        reporter.ratioAtMost("runCalculation / QSaveFile puro", "runCalculationBench", "bareSaveFileBench", 1.5) && met;
    return met;
}

} // namespace
} // namespace garno7

int main(int argc, char **argv)
{
    return garno7::bench::runBenchmarks(argc, argv, garno7::checkTargets);
}
