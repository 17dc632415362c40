#pragma once

// A Google Benchmark console reporter that also remembers each benchmark's
// real time, so that a run can end by printing its targets as ratios measured
// in that same run (a ratio survives a slower or busier machine; an absolute
// time does not).

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace garno7::bench {

class TargetReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override;

    // Real time per iteration in nanoseconds; the median when the run was
    // repeated. Negative when the benchmark did not run (filtered out).
    double nanoseconds(const std::string &name) const;
    // CPU time of the benchmark's thread per iteration, in nanoseconds: what
    // one core spent, whatever else the machine was doing.
    double cpuNanoseconds(const std::string &name) const;

    // One line "label: value (meta ...) OK|FALHOU"; nothing when a
    // benchmark it needs did not run. Returns false only on a missed target.
    bool ratioAtMost(const std::string &label, const std::string &numerator, const std::string &denominator,
                     double limit) const;
    bool timeBelow(const std::string &label, const std::string &name, double limitNanoseconds) const;

private:
    std::map<std::string, double> nanoseconds_;
    std::map<std::string, double> cpuNanoseconds_;
};

// Initialises Google Benchmark, runs the benchmarks with a TargetReporter and
// hands the reporter to `checkTargets`, if any. The exit status is 0 even when a
// target is missed: a benchmark measures, it does not gate.
int runBenchmarks(int argc, char **argv, bool (*checkTargets)(const TargetReporter &));

} // namespace garno7::bench
