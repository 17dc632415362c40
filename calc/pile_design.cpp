#include "calc/pile_design.h"

#include "calc/calculation_steps.h"
#include "calc/comparison.h"
#include "calc/compiled_formula.h"
#include "calc/formula.h"
#include "calc/quantities.h"

#include <limits>

namespace garno7 {
namespace {

constexpr auto kCompiledSteps = compiledFormulas<kSteps, &CalculationStep::formula>();

CalculationFailure failureOf(const CalculationStep &step, FailureCause cause, std::optional<Quantity> quantity = {})
{
    return {step.number, info(quantity.value_or(step.result)).symbol, cause};
}

} // namespace

std::optional<std::int16_t> toInteger(double value)
{
    const std::optional<double> rounded = nearestHalfEven(value);
    if (!rounded || *rounded < -32768 || *rounded > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(*rounded);
}

CalculationOutcome calculate(const PileInputs &inputs, const FixedParameters &fixed)
{
    PileDesign design;
    QuantityValues &values = design.values;
    values.fill(std::numeric_limits<double>::quiet_NaN());
    for (const QuantityInfo &row : inputQuantities())
        if (row.input)
            values[indexOf(row.id)] = inputs.*row.input;
    for (const QuantityInfo &row : fixedQuantities())
        values[indexOf(row.id)] = fixed.*row.fixed;

    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const CalculationStep &step = kSteps[i];
        const CompiledValue compiled = kCompiledSteps[i](values);
        if (compiled.faulty()) {
            // The interpreter names the fault and its divisor.
            const Evaluation evaluation = evaluate(step.formula, values);
            if (evaluation.fault && evaluation.fault->kind == EvaluationFault::Kind::DivisionByZero)
                return failureOf(step, FailureCause::DivisionByZero, evaluation.fault->divisor);
            return failureOf(step, FailureCause::NotFinite);
        }
        double value = compiled.value;
        if (step.rounding != Rounding::None) {
            values[indexOf(*step.unrounded)] = value;
            if (step.rounding == Rounding::Up)
                value = leastWholeNotBelow(value);
            else if (step.rounding == Rounding::Down)
                value = greatestWholeNotAbove(value);
            const std::optional<std::int16_t> whole = toInteger(value);
            if (!whole)
                return failureOf(step, FailureCause::IntegerOutOfRange);
            value = *whole;
            design.results.*info(step.result).integer = *whole;
        } else if (const auto member = info(step.result).real) {
            design.results.*member = value;
        }
        values[indexOf(step.result)] = value;
    }
    return design;
}

} // namespace garno7
