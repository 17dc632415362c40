#include "bench_targets.h"

#include <cstdio>

namespace garno7::bench {

void TargetReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        const bool single = run.run_type == Run::RT_Iteration;
        if (!single && run.aggregate_name != "median")
            continue;
        if (run.error_occurred)
            continue;
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string name = run.run_name.str();
        // With repetitions the median arrives after the single runs and wins.
        nanoseconds_[name] = seconds * 1e9;
        cpuNanoseconds_[name] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
}

double TargetReporter::nanoseconds(const std::string &name) const
{
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? -1 : found->second;
}

double TargetReporter::cpuNanoseconds(const std::string &name) const
{
    const auto found = cpuNanoseconds_.find(name);
    return found == cpuNanoseconds_.end() ? -1 : found->second;
}

bool TargetReporter::ratioAtMost(const std::string &label, const std::string &numerator, const std::string &denominator,
                                 double limit) const
{
    const double top = nanoseconds(numerator);
    const double bottom = nanoseconds(denominator);
    if (top < 0 || bottom <= 0)
        return true;
    const double ratio = top / bottom;
    const bool met = ratio <= limit;
    std::printf("%s: %.2fx (meta <= %.2fx) %s\n", label.c_str(), ratio, limit, met ? "OK" : "FALHOU");
    return met;
}

bool TargetReporter::timeBelow(const std::string &label, const std::string &name, double limitNanoseconds) const
{
    const double time = nanoseconds(name);
    if (time < 0)
        return true;
    const bool met = time < limitNanoseconds;
    std::printf("%s: %.1f ns (meta < %.0f ns) %s\n", label.c_str(), time, limitNanoseconds, met ? "OK" : "FALHOU");
    return met;
}

int runBenchmarks(int argc, char **argv, bool (*checkTargets)(const TargetReporter &))
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (checkTargets) {
        std::printf("\nMetas / targets:\n");
        checkTargets(reporter);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace garno7::bench
