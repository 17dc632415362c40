#include "bench_targets.h"
#include "pile_examples.h"

#include "calc/design_search.h"

#include <benchmark/benchmark.h>

namespace garno7 {
namespace {

SearchLoads loadsOf(const PileInputs &in, BlockHeight block)
{
    return {.Gamaf = in.Gamaf,
            .P = in.P,
            .M = in.M,
            .Nf = in.Nf,
            .Np = in.Np,
            .cob = in.cob,
            .block = block,
            .Bb = std::nullopt};
}

// One pile's whole search with the default lists: twelve diameters, six bars
// and four stirrups. The worked example's loads, with and without the block
// (with it, more diameters end with no proposal and a reason to find).
void designSearchBench(benchmark::State &state, BlockHeight block)
{
    const SearchLoads loads = loadsOf(kWorkedExample, block);
    const SearchCandidates lists;
    for (auto _ : state) {
        std::vector<DiameterOutcome> outcomes = searchDesigns(loads, lists);
        benchmark::DoNotOptimize(outcomes);
    }
}
BENCHMARK_CAPTURE(designSearchBench, worked_example, BlockHeight{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(designSearchBench, worked_example_block_80, BlockHeight{80, 10})->Unit(benchmark::kMicrosecond);

bool checkTargets(const bench::TargetReporter &reporter)
{
    bool met = reporter.timeBelow("Dimensionar, uma estaca", "designSearchBench/worked_example", 5e6);
    met = reporter.timeBelow("Dimensionar, uma estaca com bloco", "designSearchBench/worked_example_block_80", 5e6) &&
          met;
    return met;
}

} // namespace
} // namespace garno7

int main(int argc, char **argv)
{
    return garno7::bench::runBenchmarks(argc, argv, garno7::checkTargets);
}
