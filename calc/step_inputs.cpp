#include "calc/step_inputs.h"

#include "calc/calculation_steps.h"

#include <array>

namespace garno7 {
namespace {

struct StepInputs {
    std::array<Quantity, kInputCount> inputs{};
    std::size_t size = 0;
};

// Read off the formulas: a typed input a step's formula names belongs to the
// step, and a value an earlier step gives brings that step's inputs along.
constexpr std::array<StepInputs, kStepCount> deriveStepInputs()
{
    std::array<std::array<bool, kInputCount>, kQuantityCount> reaches{};
    for (const QuantityInfo &row : inputQuantities())
        if (row.input) // Bb, Hb, Deb and Det are no operand of any step
            reaches[indexOf(row.id)][indexOf(row.id)] = true;

    std::array<StepInputs, kStepCount> out{};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const CalculationStep &step = kSteps[i];
        std::array<bool, kInputCount> inputs{};
        forEachQuantity(step.formula, [&](Quantity operand) {
            for (std::size_t input = 0; input < kInputCount; ++input)
                inputs[input] = inputs[input] || reaches[indexOf(operand)][input];
        });
        reaches[indexOf(step.result)] = inputs;
        if (step.unrounded)
            reaches[indexOf(*step.unrounded)] = inputs;
        for (std::size_t input = 0; input < kInputCount; ++input)
            if (inputs[input])
                out[i].inputs[out[i].size++] = kQuantities[input].id;
    }
    return out;
}

constexpr std::array<StepInputs, kStepCount> kStepInputs = deriveStepInputs();

} // namespace

std::span<const Quantity> inputsOfStep(int step)
{
    if (step < 1 || step > static_cast<int>(kStepInputs.size()))
        return {};
    const StepInputs &row = kStepInputs[static_cast<std::size_t>(step - 1)];
    return {row.inputs.data(), row.size};
}

} // namespace garno7
