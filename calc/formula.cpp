#include "calc/formula.h"

#include "calc/comparison.h"

#include <cmath>
#include <limits>

namespace garno7 {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

Evaluation evaluate(const Formula &formula, const QuantityValues &values)
{
    // The operands waiting on the stack, and the quantity each one is when it
    // is a quantity read as it stands: a divisor of zero is named by it.
    std::array<double, Formula::kCapacity> stack; // left uninitialised: written before it is read
    std::array<int, Formula::kCapacity> named;    // the Quantity, or -1
    std::size_t top = 0;
    Evaluation out;

    for (const Token token : formula.tokens()) {
        const int operands = operandCount(token.op);
        top -= static_cast<std::size_t>(operands);
        const double *x = stack.data() + top;
        double result = 0;
        int name = -1;
        switch (token.op) {
        case Op::Value:
            result = values[token.argument];
            name = token.argument;
            break;
        case Op::Constant:
            result = kConstants[token.argument].value;
            break;
        case Op::Add:
            result = x[0] + x[1];
            break;
        case Op::Subtract:
            result = x[0] - x[1];
            break;
        case Op::Multiply:
            result = x[0] * x[1];
            break;
        case Op::Divide:
            if (x[1] == 0 && !out.fault) {
                out.fault = EvaluationFault{EvaluationFault::Kind::DivisionByZero, std::nullopt};
                if (named[top + 1] >= 0)
                    out.fault->divisor = static_cast<Quantity>(named[top + 1]);
            }
            result = x[0] / x[1];
            break;
        case Op::Square:
            result = x[0] * x[0];
            break;
        case Op::TwoThirds:
            result = std::pow(x[0], 2.0 / 3.0);
            break;
        case Op::Sine:
            result = std::sin(x[0]);
            break;
        case Op::Minimum:
            result = x[1] < x[0] ? x[1] : x[0];
            break;
        case Op::Maximum:
            result = x[0] > x[1] ? x[0] : x[1];
            break;
        case Op::Absolute:
            result = std::fabs(x[0]);
            break;
        case Op::Nearest:
            result = nearestHalfEven(x[0]).value_or(x[0]);
            break;
        case Op::Ceiling:
            result = leastWholeNotBelow(x[0]);
            break;
        case Op::Floor:
            result = greatestWholeNotAbove(x[0]);
            break;
        case Op::Below:
            result = x[0] < x[1] ? x[2] : x[3];
            break;
        }
        stack[top] = result;
        named[top] = name;
        ++top;
    }
    out.value = top == 1 ? stack[0] : kNotANumber;
    if (!out.fault && !std::isfinite(out.value))
        out.fault = EvaluationFault{EvaluationFault::Kind::NotFinite, std::nullopt};
    return out;
}

double valueOf(const Formula &formula, const QuantityValues &values)
{
    const Evaluation evaluation = evaluate(formula, values);
    return evaluation.fault ? kNotANumber : evaluation.value;
}

} // namespace garno7
