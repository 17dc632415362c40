#include "report/step_section.h"

#include "calc/calculation_steps.h"
#include "command/quantity_text.h"

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// The operands of a formula that is the larger of two quantities (As).
std::optional<std::pair<Quantity, Quantity>> largerOfTwo(const Formula &formula)
{
    const std::span<const Token> tokens = formula.tokens();
    if (tokens.size() != 3 || tokens[0].op != Op::Value || tokens[1].op != Op::Value || tokens[2].op != Op::Maximum)
        return std::nullopt;
    return std::pair{static_cast<Quantity>(tokens[0].argument), static_cast<Quantity>(tokens[1].argument)};
}

// The four parts of a choice "x when a < b, else y".
struct Choice {
    Formula value, limit, chosen, otherwise;
};

std::optional<Choice> choiceOf(const Formula &formula)
{
    const std::span<const Token> tokens = formula.tokens();
    if (tokens.size() != 5 || tokens[4].op != Op::Below)
        return std::nullopt;
    return Choice{Formula(tokens[0]), Formula(tokens[1]), Formula(tokens[2]), Formula(tokens[3])};
}

PendingStep choiceStep(PileFigures &figures, const CalculationStep &step, const Choice &choice)
{
    FigureTable &t = figures.table();
    const FigureId result = figures.of(step.result);
    const FigureId value = figures.of(*choice.value.quantity());
    const double limit = kConstants[choice.limit.tokens()[0].argument].value;
    const QString limitText = figures.constantText(limit);
    const bool below = t.value(value) < limit;
    t.comparison(value, below ? ShownRelation::Less : ShownRelation::GreaterOrEqual, t.exact({}, limit));
    const QString chosen = figures.constantText(kConstants[choice.chosen.tokens()[0].argument].value);
    const QString otherwise = figures.constantText(kConstants[choice.otherwise.tokens()[0].argument].value);

    PendingStep s{step.number, withLocaleDecimals(fromUtf8(step.title), figures.locale()), {}, {}};
    s.formula << symbolOf(result) << u" = %1 se "_s.arg(chosen) << symbolText(symbolOf(*choice.value.quantity()))
              << u" < %1; senão "_s.arg(limitText) << symbolOf(result) << u" = %1"_s.arg(otherwise);
    Deferred working;
    working << namedOf(value) << (below ? u" < %1: "_s : u" ≥ %1: "_s).arg(limitText) << symbolOf(result) << u" = "_s
            << resultOf(result);
    s.working.append(working);
    return s;
}

} // namespace

QList<PendingStep> pendingSteps(PileFigures &figures, int first, int last)
{
    FigureTable &t = figures.table();
    QList<PendingStep> steps;
    for (const CalculationStep &step : kSteps) {
        if (step.number < first || step.number > last)
            continue;
        if (const std::optional<Choice> choice = choiceOf(step.formula)) {
            steps.append(choiceStep(figures, step, *choice));
            continue;
        }
        // The larger of two prints with that one's digits.
        const std::optional<std::pair<Quantity, Quantity>> larger = largerOfTwo(step.formula);
        std::optional<Quantity> prevailing;
        if (larger) {
            const QuantityValues &v = figures.values();
            prevailing = v[indexOf(larger->first)] > v[indexOf(larger->second)] ? larger->first : larger->second;
            figures.alias(step.result, *prevailing);
        }
        const FigureId result = figures.of(step.result);
        const Expression e = figures.expression(step.formula);
        PendingStep s{step.number, withLocaleDecimals(fromUtf8(step.title), figures.locale()), {}, {}};
        Deferred working;
        if (step.rounding != Rounding::None) {
            const auto whole = [&step](const Expression &x) {
                switch (step.rounding) {
                case Rounding::Up:
                    return x.ceiling();
                case Rounding::Down:
                    return x.floorOf();
                default:
                    return x.nearestInteger();
                }
            };
            const FigureId unrounded = figures.of(*step.unrounded);
            t.equation(unrounded, e);
            t.equation(result, whole(Expression::figure(unrounded)));
            // The whole chain too: ⌈15,71 / 0,7854⌉ is 21, though 20,0025 prints
            // as 20 and ⌈20⌉ = 20; the operands take digits until it gives 20.
            t.equation(result, whole(e));
            s.formula << symbolOf(result) << u" = "_s << symbolsOf(whole(e));
            working << symbolOf(result) << u" = "_s << numbersOf(whole(e)) << u" = "_s
                    << numbersOf(whole(Expression::figure(unrounded))) << u" = "_s << resultOf(result);
        } else {
            t.equation(result, e);
            s.formula << symbolOf(result) << u" = "_s << symbolsOf(e);
            working << symbolOf(result) << u" = "_s << numbersOf(e) << u" = "_s << resultOf(result);
        }
        s.working.append(working);
        if (prevailing)
            s.working.append(Deferred() << u"Prevalece "_s << formulaText(symbolOf(*prevailing)) << u"."_s);
        steps.append(s);
    }
    return steps;
}

} // namespace garno7
