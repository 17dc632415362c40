#include "calc/calculation_steps.h"

namespace garno7 {

const CalculationStep *findStep(int number)
{
    if (number < 1 || number > static_cast<int>(kSteps.size()))
        return nullptr;
    return &kSteps[static_cast<std::size_t>(number - 1)];
}

const CalculationStep *stepGiving(Quantity quantity)
{
    for (const CalculationStep &step : kSteps)
        if (step.result == quantity || step.unrounded == quantity)
            return &step;
    return nullptr;
}

} // namespace garno7
