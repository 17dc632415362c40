// Ten arbitrary binary64 values into calculate(): either every quantity of
// the design is finite, or the calculation names the step that failed.
// Bytes past the eightieth are ignored; missing ones read as zero, so that
// short inputs still reach the formulas.

#include "calc/calculation_steps.h"
#include "calc/pile_design.h"
#include "require.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

using namespace garno7;

using fuzz::require;

void checkDesign(const PileDesign &design)
{
    const PileResults &r = design.results;
    for (double value : {r.Af, r.Ap, r.cf, r.cp, r.Pf, r.Pp, r.Pa, r.Pd, r.As})
        require(std::isfinite(value), "resultado não finito");
    for (const CalculationStep &step : kSteps)
        require(std::isfinite(design[step.result]), "valor de um passo não finito");
    // Both are divisors further on: a zero must have stopped the calculation.
    require(r.Nl != 0, "Nl zero sem falha");
    require(r.st != 0, "st zero sem falha");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<double, 10> values{};
    std::memcpy(values.data(), data, size < sizeof values ? size : sizeof values);
    const PileInputs inputs{values[0], values[1], values[2], values[3], values[4],
                            values[5], values[6], values[7], values[8], values[9]};

    const CalculationOutcome outcome = calculate(inputs);
    if (const auto *design = std::get_if<PileDesign>(&outcome)) {
        checkDesign(*design);
    } else {
        const auto &failure = std::get<CalculationFailure>(outcome);
        require(failure.step >= 1 && failure.step <= 28, "falha fora dos passos 1 a 28");
        require(!failure.quantity.empty(), "falha sem grandeza");
    }
    return 0;
}
