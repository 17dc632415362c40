// How many digits each calculated figure prints: settle() adds digits until
// every equation redoes by hand from its printed operands and every
// comparison shows its verdict (the rule in worked_figures.h).

#include "report/expression_node.h"
#include "report/worked_figures.h"

#include <cmath>

namespace garno7 {

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

constexpr int kMostDigits = 17; // every double reads back from 17 significant digits

// Whether `value`, worked out in binary from decimal operands, stands on a
// half of the printed result's last digit: 73,635 for a result printed to
// hundredths. The binary value lies a hair to either side of the decimal
// one, so that rounding it is a coin toss a reader with pencil and paper
// does not make: such a line needs another digit. Within a part in 10¹² of
// the half counts as on it; past twelve digits before the half, binary
// cannot tell, and the line is left as it rounds.
bool onAHalf(double value, int decimals)
{
    constexpr double kResolution = 1e-12;
    const double scaled = std::fabs(value) * std::pow(10.0, decimals);
    if (!std::isfinite(scaled) || scaled >= 1 / kResolution)
        return false;
    const double half = std::floor(scaled) + 0.5;
    return std::fabs(scaled - half) <= kResolution * std::max(scaled, 1.0);
}

} // namespace

int FigureTable::decimalsMeant(FigureId id) const
{
    // A calculated figure stands for all its significant digits, the zeros
    // its printing drops included: "817" from 817,04 at four digits means
    // 817,0, and a reader adding 578,5 + 238,6 = 817,1 reads another number.
    const PrintedNumber shown = printed(id);
    const Figure &figure = figures_[resolved(id)];
    if (figure.exact || shown.digits == "0")
        return shown.decimals();
    const int firstPower = shown.lastPower + static_cast<int>(shown.digits.size()) - 1;
    return std::max(shown.decimals(), figure.significant - 1 - firstPower);
}

bool FigureTable::holds(const Equation &equation) const
{
    const int decimals = decimalsMeant(equation.result);
    const double recomputed = evaluate(*equation.expression.node_, true);
    return !onAHalf(recomputed, decimals) && printedToDecimals(recomputed, decimals).value() ==
                                                 printedToDecimals(value(equation.result), decimals).value();
}

bool FigureTable::holds(const Comparison &comparison) const
{
    const double left = printed(comparison.left).value();
    const double right = printed(comparison.right).value();
    switch (comparison.relation) {
    case ShownRelation::Less:
        return left < right;
    case ShownRelation::LessOrEqual:
        return left <= right;
    case ShownRelation::Greater:
        return left > right;
    case ShownRelation::GreaterOrEqual:
        break;
    }
    return left >= right;
}

bool FigureTable::canAddDigit(FigureId id) const
{
    const Figure &figure = figures_[resolved(id)];
    return !figure.exact && figure.significant < kMostDigits;
}

void FigureTable::addDigitTo(FigureId id)
{
    ++figures_[resolved(id)].significant;
}

void FigureTable::collectFigures(const Node &node, QList<FigureId> &ids) const
{
    if (node.kind == Kind::Figure && !ids.contains(resolved(node.figure)))
        ids.append(resolved(node.figure));
    if (node.left)
        collectFigures(*node.left, ids);
    if (node.right)
        collectFigures(*node.right, ids);
}

void FigureTable::settle()
{
    // Each round adds one digit where it helps most: to the operand whose
    // rounding moves a failing result furthest, or to the side of a failing
    // comparison that lies furthest from its value. Digits only grow and stop
    // at 17, so the rounds end.
    bool changed = true;
    while (changed) {
        changed = false;
        for (const Equation &equation : equations_) {
            if (holds(equation))
                continue;
            QList<FigureId> operands;
            collectFigures(*equation.expression.node_, operands);
            const double printedResult = evaluate(*equation.expression.node_, true);
            FigureId worst = -1;
            double largest = -1;
            // An operand helps when its full value moves the recomputation,
            // and off the half when it stands on one: 4 × 4,90875 = 19,635
            // stays on the half however many digits 4,90875 takes.
            const int decimals = decimalsMeant(equation.result);
            const bool onHalf = onAHalf(printedResult, decimals);
            for (const FigureId id : operands) {
                if (!canAddDigit(id))
                    continue;
                const double withFullValue = evaluate(*equation.expression.node_, true, id);
                const double moved = std::fabs(withFullValue - printedResult);
                const bool helps = moved > 0 && !(onHalf && onAHalf(withFullValue, decimals));
                if ((helps && moved > largest) || std::isnan(moved)) {
                    largest = moved;
                    worst = id;
                }
            }
            // A whole number of a quotient that lies on a whole number, as
            // ⌈90,4779 / 2,01062⌉ = 45: no operand alone in full moves it off
            // 45,0004, so the one printed furthest from its value takes the
            // digit, until together they give the whole number.
            const Kind root = equation.expression.node_->kind;
            if (worst < 0 && (root == Kind::Ceiling || root == Kind::Floor || root == Kind::NearestInteger)) {
                double furthest = 0;
                for (const FigureId id : operands) {
                    const double off = std::fabs(printed(id).value() - value(id)) / std::fabs(value(id));
                    if (canAddDigit(id) && off > furthest) {
                        furthest = off;
                        worst = id;
                    }
                }
            }
            // Operands printed in full, or none that moves: the result itself
            // takes the digit (703,15 rather than 703,2 when 1,4 × 502,25 is
            // exactly the half).
            if (worst < 0 && canAddDigit(equation.result))
                worst = equation.result;
            if (worst >= 0) {
                addDigitTo(worst);
                changed = true;
            }
        }
        for (const Comparison &comparison : comparisons_) {
            if (holds(comparison))
                continue;
            FigureId worst = -1;
            double largest = -1;
            for (const FigureId id : {comparison.left, comparison.right}) {
                const double off = std::fabs(printed(id).value() - value(id));
                if (canAddDigit(id) && off > largest) {
                    largest = off;
                    worst = id;
                }
            }
            if (worst >= 0) {
                addDigitTo(worst);
                changed = true;
            }
        }
    }
}

} // namespace garno7
