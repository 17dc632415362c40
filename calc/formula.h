#pragma once

// A formula of the calculation, written once and read three ways: evaluated
// by the calculation and the checks, printed by the report with its symbols
// and then with the numbers substituted, and walked to find the typed
// inputs a failed step depends on.
//
// A formula is a short postfix program over named quantities and named
// constants, built at compile time with ordinary operators:
//
//     constexpr Formula kAf = k(Constant::Pi) * q(Quantity::Be) * q(Quantity::De);
//
// reads ((3,1416 × Be) × De), operations done in the order written, left to
// right as bracketed: the evaluation is the arithmetic of the steps bit for
// bit. Evaluation allocates nothing. Standard library only.

#include "calc/constants.h"
#include "calc/quantities.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace garno7 {

enum class Op : std::uint8_t {
    Value,    // a quantity (argument: the Quantity)
    Constant, // a named constant (argument: the Constant)
    Add,
    Subtract,
    Multiply,
    Divide,
    Square,    // x², the correctly rounded product x × x
    TwoThirds, // x^(2/3), the exponent being 2 / 3 in binary64
    Sine,      // sen(x), x in radians
    Minimum,   // mín(x; y)
    Maximum,   // máx(x; y)
    Absolute,  // |x|
    Nearest,   // inteiro(x): the nearest whole number, halves to the even neighbour
    Ceiling,   // the least whole number not below x (ties within the tolerance of meetsWithin)
    Floor,     // the greatest whole number not above x
    Below,     // a b x y → x when a < b, else y
};

struct Token {
    Op op = Op::Value;
    std::uint8_t argument = 0;
};

// How many operands an operation takes from the stack.
constexpr int operandCount(Op op)
{
    switch (op) {
    case Op::Value:
    case Op::Constant:
        return 0;
    case Op::Square:
    case Op::TwoThirds:
    case Op::Sine:
    case Op::Absolute:
    case Op::Nearest:
    case Op::Ceiling:
    case Op::Floor:
        return 1;
    case Op::Below:
        return 4;
    default:
        return 2;
    }
}

class Formula {
public:
    static constexpr std::size_t kCapacity = 24;

    constexpr Formula() = default;
    constexpr explicit Formula(Token token) { push(token); }

    constexpr std::span<const Token> tokens() const { return {tokens_.data(), size_}; }
    constexpr bool empty() const { return size_ == 0; }

    // The single quantity the formula is, when it is one.
    constexpr std::optional<Quantity> quantity() const
    {
        if (size_ == 1 && tokens_[0].op == Op::Value)
            return static_cast<Quantity>(tokens_[0].argument);
        return std::nullopt;
    }
    // The single constant the formula is, when it is one.
    constexpr std::optional<Constant> constant() const
    {
        if (size_ == 1 && tokens_[0].op == Op::Constant)
            return static_cast<Constant>(tokens_[0].argument);
        return std::nullopt;
    }

    constexpr Formula &append(const Formula &other)
    {
        for (const Token token : other.tokens())
            push(token);
        return *this;
    }
    constexpr Formula &push(Token token)
    {
        if (size_ >= kCapacity)
            throw "a formula holds at most kCapacity tokens"; // a compile-time error in a constant expression
        tokens_[size_++] = token;
        return *this;
    }

    // Each operand pushed before its operation, exactly one value left.
    constexpr bool wellFormed() const
    {
        int depth = 0;
        for (const Token token : tokens()) {
            depth -= operandCount(token.op);
            if (depth < 0)
                return false;
            ++depth;
        }
        return depth == 1;
    }

private:
    std::array<Token, kCapacity> tokens_{};
    std::size_t size_ = 0;
};

constexpr Formula q(Quantity quantity)
{
    return Formula(Token{Op::Value, static_cast<std::uint8_t>(quantity)});
}
constexpr Formula k(Constant constant)
{
    return Formula(Token{Op::Constant, static_cast<std::uint8_t>(constant)});
}

namespace detail {
constexpr Formula combined(Op op, std::initializer_list<Formula> operands)
{
    Formula out;
    for (const Formula &operand : operands)
        out.append(operand);
    return out.push(Token{op, 0});
}
} // namespace detail

constexpr Formula operator+(const Formula &a, const Formula &b)
{
    return detail::combined(Op::Add, {a, b});
}
constexpr Formula operator-(const Formula &a, const Formula &b)
{
    return detail::combined(Op::Subtract, {a, b});
}
constexpr Formula operator*(const Formula &a, const Formula &b)
{
    return detail::combined(Op::Multiply, {a, b});
}
constexpr Formula operator/(const Formula &a, const Formula &b)
{
    return detail::combined(Op::Divide, {a, b});
}
constexpr Formula squared(const Formula &x)
{
    return detail::combined(Op::Square, {x});
}
constexpr Formula toTwoThirds(const Formula &x)
{
    return detail::combined(Op::TwoThirds, {x});
}
constexpr Formula sine(const Formula &x)
{
    return detail::combined(Op::Sine, {x});
}
constexpr Formula minimum(const Formula &x, const Formula &y)
{
    return detail::combined(Op::Minimum, {x, y});
}
constexpr Formula maximum(const Formula &x, const Formula &y)
{
    return detail::combined(Op::Maximum, {x, y});
}
constexpr Formula absolute(const Formula &x)
{
    return detail::combined(Op::Absolute, {x});
}
constexpr Formula nearest(const Formula &x)
{
    return detail::combined(Op::Nearest, {x});
}
constexpr Formula ceiling(const Formula &x)
{
    return detail::combined(Op::Ceiling, {x});
}
constexpr Formula floorOf(const Formula &x)
{
    return detail::combined(Op::Floor, {x});
}
// x when a < b, else y.
constexpr Formula whenBelow(const Formula &a, const Formula &b, const Formula &x, const Formula &y)
{
    return detail::combined(Op::Below, {a, b, x, y});
}

// The value of every quantity of one pile, by Quantity; NaN where a value is
// not known (a block height left blank, a figure of a check not made).
using QuantityValues = std::array<double, kQuantityCount>;

struct EvaluationFault {
    enum class Kind : std::uint8_t {
        DivisionByZero, // `quantity` is the divisor, or the value divided by zero when the divisor is no quantity
        NotFinite,
    };
    Kind kind = Kind::NotFinite;
    std::optional<Quantity> divisor;
};

struct Evaluation {
    double value = 0;
    std::optional<EvaluationFault> fault;
};

// The formula's value over `values`. A division by zero is a fault naming
// its divisor when the divisor is a quantity; a value that leaves the
// binary64 range along the way is a fault too.
Evaluation evaluate(const Formula &formula, const QuantityValues &values);

// The value, NaN when the evaluation meets a fault: for figures whose
// failure has already been ruled out, or that may well be unknown.
double valueOf(const Formula &formula, const QuantityValues &values);

// Each quantity the formula names, once, in order of appearance.
template <typename Visit> constexpr void forEachQuantity(const Formula &formula, Visit visit)
{
    const std::span<const Token> tokens = formula.tokens();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].op != Op::Value)
            continue;
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j)
            seen = seen || (tokens[j].op == Op::Value && tokens[j].argument == tokens[i].argument);
        if (!seen)
            visit(static_cast<Quantity>(tokens[i].argument));
    }
}

} // namespace garno7
