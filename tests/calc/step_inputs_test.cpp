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

    struct Observed {
        int step;
        double (*value)(const PileDesign &);
    };
    // Step 6, omega, changes only where Be crosses 1 cm; Calculate.TipFactorDependsOnDiameterInCentimetres
    // holds it. The integer results are taken before rounding.
    const Observed steps[] = {
        {1, [](const PileDesign &d) { return d.results.Af; }},
        {2, [](const PileDesign &d) { return d.results.Ap; }},
        {3, [](const PileDesign &d) { return d.results.cf; }},
        {4, [](const PileDesign &d) { return d.results.cp; }},
        {5, [](const PileDesign &d) { return d.results.Pf; }},
        {7, [](const PileDesign &d) { return d.results.Pp; }},
        {8, [](const PileDesign &d) { return d.results.Pa; }},
        {9, [](const PileDesign &d) { return d.results.Pd; }},
        {10, [](const PileDesign &d) { return d.intermediate.fcd10; }},
        {11, [](const PileDesign &d) { return d.intermediate.e; }},
        {12, [](const PileDesign &d) { return d.intermediate.Nd; }},
        {13, [](const PileDesign &d) { return d.intermediate.fyd; }},
        {14, [](const PileDesign &d) { return d.intermediate.AsCalc; }},
        {15, [](const PileDesign &d) { return d.intermediate.AsMin; }},
        {16, [](const PileDesign &d) { return d.results.As; }},
        {17, [](const PileDesign &d) { return d.intermediate.Abar; }},
        {18, [](const PileDesign &d) { return d.intermediate.unroundedNl; }},
        {19, [](const PileDesign &d) { return d.intermediate.r; }},
        {20, [](const PileDesign &d) { return d.intermediate.C; }},
        {21, [](const PileDesign &d) { return d.intermediate.unroundedSl; }},
        {22, [](const PileDesign &d) { return d.intermediate.unroundedSt; }},
        {23, [](const PileDesign &d) { return d.intermediate.unroundedNt; }},
        {24, [](const PileDesign &d) { return d.intermediate.fctm; }},
        {25, [](const PileDesign &d) { return d.intermediate.fctk; }},
        {26, [](const PileDesign &d) { return d.intermediate.fctd; }},
        {27, [](const PileDesign &d) { return d.intermediate.fbd; }},
        {28, [](const PileDesign &d) { return d.intermediate.unroundedLb; }},
    };
    for (const Observed &step : steps) {
        std::string changing;
        for (const QuantityInfo &row : inputQuantities()) {
            if (!row.input)
                continue;
            bool changes = false;
            for (const PileInputs &pile : piles) {
                PileInputs changed = pile;
                changed.*row.input *= 1.37;
                changes = changes || step.value(designOf(changed)) != step.value(designOf(pile));
            }
            if (changes)
                changing += std::string(row.key) + ' ';
        }
        EXPECT_EQ(keysOf(inputsOfStep(step.step)), changing) << "step " << step.step;
    }
}

TEST(InputsOfStep, NoneForANumberThatIsNoStep)
{
    for (const int notAStep : {-1, 0, 29})
        EXPECT_TRUE(inputsOfStep(notAStep).empty()) << notAStep;
}

} // namespace
} // namespace garno7
