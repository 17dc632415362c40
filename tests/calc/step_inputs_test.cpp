#include "calc/calculation_steps.h"
#include "calc/step_inputs.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <string>

namespace garno7 {
namespace {

using test::designOf;
using test::workedExample;

std::string keysOf(std::span<const Quantity> inputs)
{
    std::string keys;
    for (const Quantity input : inputs)
        keys += std::string(info(input).key) + ' ';
    return keys;
}

// The table read against the calculation itself: an input belongs to a step
// exactly when changing that input alone changes the step's value. Two piles,
// because As takes the larger of two areas: in the worked example the
// minimum governs, so the loads do not reach Nl; with thinner bars they do.
TEST(InputsOfStep, AreTheInputsThatChangeTheStepsValue)
{
    const PileInputs piles[] = {workedExample(), test::thinnerBars()};

    // Step 6, omega, changes only where Be crosses 1 cm; Calculate.TipFactorDependsOnDiameterInCentimetres
    // holds it. The integer results are taken before rounding.
    for (const CalculationStep &step : kSteps) {
        if (step.number == 6)
            continue;
        const Quantity observed = step.unrounded.value_or(step.result);
        std::string changing;
        for (const QuantityInfo &row : inputQuantities()) {
            if (!row.input)
                continue;
            bool changes = false;
            for (const PileInputs &pile : piles) {
                PileInputs changed = pile;
                changed.*row.input *= 1.37;
                changes = changes || designOf(changed)[observed] != designOf(pile)[observed];
            }
            if (changes)
                changing += std::string(row.key) + ' ';
        }
        EXPECT_EQ(keysOf(inputsOfStep(step.number)), changing) << "step " << step.number;
    }
}

TEST(InputsOfStep, NoneForANumberThatIsNoStep)
{
    for (const int notAStep : {-1, 0, 29})
        EXPECT_TRUE(inputsOfStep(notAStep).empty()) << notAStep;
}

} // namespace
} // namespace garno7
