#pragma once

// The formulas of a table turned, at compile time, into straight-line code:
// each token's operation and stack slot are known when the program is built,
// so the evaluation is the same operations in the same order as evaluate()
// (calc/formula.h) without the interpreter's dispatch on every token.
//
//     compiledFormulas<kSteps, &CalculationStep::formula>()[i](values)
//
// gives what evaluate(kSteps[i].formula, values) gives, bit for bit, save
// that a fault is only flagged: a caller that meets one asks evaluate() for
// its kind and its divisor. tests/calc/compiled_formula_test.cpp holds every
// formula of every table to evaluate() over a broad table of piles.
// Standard library only.

#include "calc/comparison.h"
#include "calc/formula.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace garno7 {

struct CompiledValue {
    double value = 0;
    bool divisionByZero = false; // a divisor was zero somewhere along the way

    // What evaluate() would call a fault: a division by zero, or a value
    // outside the binary64 range.
    bool faulty() const { return divisionByZero || !std::isfinite(value); }
    // As valueOf(): NaN where evaluate() meets a fault.
    double valueOrNaN() const { return faulty() ? std::numeric_limits<double>::quiet_NaN() : value; }
};

using CompiledFormula = CompiledValue (*)(const QuantityValues &);

namespace detail {

// The stack depth before token `index` of `formula`.
constexpr std::size_t depthBefore(const Formula &formula, std::size_t index)
{
    std::size_t depth = 0;
    for (std::size_t i = 0; i < index; ++i)
        depth = depth - static_cast<std::size_t>(operandCount(formula.tokens()[i].op)) + 1;
    return depth;
}

template <const auto &Table, auto Member, std::size_t Row, std::size_t Index>
inline void compiledToken(const QuantityValues &values, double *stack, bool &divisionByZero)
{
    constexpr const Formula &formula = Table[Row].*Member;
    constexpr Token token = formula.tokens()[Index];
    constexpr std::size_t first = depthBefore(formula, Index) - static_cast<std::size_t>(operandCount(token.op));
    double *x = stack + first;
    if constexpr (token.op == Op::Value)
        x[0] = values[token.argument];
    else if constexpr (token.op == Op::Constant)
        x[0] = kConstants[token.argument].value;
    else if constexpr (token.op == Op::Add)
        x[0] = x[0] + x[1];
    else if constexpr (token.op == Op::Subtract)
        x[0] = x[0] - x[1];
    else if constexpr (token.op == Op::Multiply)
        x[0] = x[0] * x[1];
    else if constexpr (token.op == Op::Divide) {
        divisionByZero |= x[1] == 0;
        x[0] = x[0] / x[1];
    } else if constexpr (token.op == Op::Square)
        x[0] = x[0] * x[0];
    else if constexpr (token.op == Op::TwoThirds)
        x[0] = std::pow(x[0], 2.0 / 3.0);
    else if constexpr (token.op == Op::Sine)
        x[0] = std::sin(x[0]);
    else if constexpr (token.op == Op::Minimum)
        x[0] = x[1] < x[0] ? x[1] : x[0];
    else if constexpr (token.op == Op::Maximum)
        x[0] = x[0] > x[1] ? x[0] : x[1];
    else if constexpr (token.op == Op::Absolute)
        x[0] = std::fabs(x[0]);
    else if constexpr (token.op == Op::Nearest)
        x[0] = nearestHalfEven(x[0]).value_or(x[0]);
    else if constexpr (token.op == Op::Ceiling)
        x[0] = leastWholeNotBelow(x[0]);
    else if constexpr (token.op == Op::Floor)
        x[0] = greatestWholeNotAbove(x[0]);
    else if constexpr (token.op == Op::Below)
        x[0] = x[0] < x[1] ? x[2] : x[3];
    else
        static_assert(token.op == Op::Value, "an operation without its compiled form");
}

template <const auto &Table, auto Member, std::size_t Row> CompiledValue compiledValue(const QuantityValues &values)
{
    constexpr const Formula &formula = Table[Row].*Member;
    static_assert(formula.wellFormed());
    std::array<double, Formula::kCapacity> stack; // left uninitialised: written before it is read
    CompiledValue out;
    [&]<std::size_t... Index>(std::index_sequence<Index...>)
    {
        (compiledToken<Table, Member, Row, Index>(values, stack.data(), out.divisionByZero), ...);
    }
    (std::make_index_sequence<formula.tokens().size()>{});
    out.value = stack[0];
    return out;
}

} // namespace detail

// One compiled formula per row of `Table`, the row's formula being its
// member `Member`.
template <const auto &Table, auto Member> constexpr auto compiledFormulas()
{
    return []<std::size_t... Row>(std::index_sequence<Row...>)
    {
        return std::array<CompiledFormula, sizeof...(Row)>{&detail::compiledValue<Table, Member, Row>...};
    }
    (std::make_index_sequence<Table.size()>{});
}

} // namespace garno7
