#include "report/worked_figures.h"

#include "calc/comparison.h"
#include "calc/pile_design.h"

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace garno7 {

struct Expression::Node {
    enum class Kind {
        Constant,
        Figure,
        Pi,
        Add,
        Subtract,
        Multiply,
        Divide,
        Square,
        TwoThirds,
        NearestInteger,
        Sine,
        Maximum,
        Minimum,
        Absolute,
        Ceiling,
        Floor,
    };
    Kind kind = Kind::Constant;
    double constant = 0;
    FigureId figure = -1;
    std::shared_ptr<const Node> left;
    std::shared_ptr<const Node> right;
};

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

constexpr QChar kNoBreakSpace = QChar(0x00A0);
constexpr int kMostDigits = 17; // every double reads back from 17 significant digits

// How tightly an expression binds: the text gets brackets exactly where the
// tree needs them.
int precedence(Kind kind)
{
    switch (kind) {
    case Kind::Add:
    case Kind::Subtract:
        return 1;
    case Kind::Multiply:
    case Kind::Divide:
        return 2;
    case Kind::Square:
    case Kind::TwoThirds:
        return 3;
    default:
        return 4;
    }
}

QString operatorText(Kind kind)
{
    switch (kind) {
    case Kind::Add:
        return u" + "_s;
    case Kind::Subtract:
        return u" − "_s;
    case Kind::Multiply:
        return u" × "_s;
    default:
        return u" / "_s;
    }
}

std::shared_ptr<const Node> binary(Kind kind, const std::shared_ptr<const Node> &left,
                                   const std::shared_ptr<const Node> &right)
{
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->left = left;
    node->right = right;
    return node;
}

RichText bracketed(const RichText &text)
{
    return RichText(u"("_s) + text + RichText(u")"_s);
}

} // namespace

Expression Expression::constant(double value)
{
    auto node = std::make_shared<Node>();
    node->kind = Kind::Constant;
    node->constant = value;
    return Expression(node);
}

Expression Expression::figure(FigureId id)
{
    auto node = std::make_shared<Node>();
    node->kind = Kind::Figure;
    node->figure = id;
    return Expression(node);
}

Expression Expression::pi()
{
    auto node = std::make_shared<Node>();
    node->kind = Kind::Pi;
    return Expression(node);
}

Expression operator+(const Expression &left, const Expression &right)
{
    return Expression(binary(Kind::Add, left.node_, right.node_));
}

Expression operator-(const Expression &left, const Expression &right)
{
    return Expression(binary(Kind::Subtract, left.node_, right.node_));
}

Expression operator*(const Expression &left, const Expression &right)
{
    return Expression(binary(Kind::Multiply, left.node_, right.node_));
}

Expression operator/(const Expression &left, const Expression &right)
{
    return Expression(binary(Kind::Divide, left.node_, right.node_));
}

Expression Expression::squared() const
{
    return Expression(binary(Kind::Square, node_, nullptr));
}

Expression Expression::toTwoThirds() const
{
    return Expression(binary(Kind::TwoThirds, node_, nullptr));
}

Expression Expression::nearestInteger() const
{
    return Expression(binary(Kind::NearestInteger, node_, nullptr));
}

Expression Expression::sine() const
{
    return Expression(binary(Kind::Sine, node_, nullptr));
}

Expression Expression::maximumWith(const Expression &other) const
{
    return Expression(binary(Kind::Maximum, node_, other.node_));
}

Expression Expression::minimumWith(const Expression &other) const
{
    return Expression(binary(Kind::Minimum, node_, other.node_));
}

Expression Expression::absolute() const
{
    return Expression(binary(Kind::Absolute, node_, nullptr));
}

Expression Expression::ceiling() const
{
    return Expression(binary(Kind::Ceiling, node_, nullptr));
}

Expression Expression::floorOf() const
{
    return Expression(binary(Kind::Floor, node_, nullptr));
}

QString relationText(ShownRelation relation)
{
    switch (relation) {
    case ShownRelation::Less:
        return u"<"_s;
    case ShownRelation::LessOrEqual:
        return u"≤"_s;
    case ShownRelation::Greater:
        return u">"_s;
    case ShownRelation::GreaterOrEqual:
        break;
    }
    return u"≥"_s;
}

FigureId FigureTable::exact(const QString &symbol, double value, const QString &unit)
{
    figures_.append({symbol, value, unit, true, 0});
    return static_cast<FigureId>(figures_.size() - 1);
}

FigureId FigureTable::calculated(const QString &symbol, double value, const QString &unit)
{
    figures_.append({symbol, value, unit, false, 4});
    return static_cast<FigureId>(figures_.size() - 1);
}

FigureId FigureTable::alias(const QString &symbol, FigureId of)
{
    Figure figure = figures_[resolved(of)];
    figure.symbol = symbol;
    figure.aliasOf = resolved(of);
    figures_.append(figure);
    return static_cast<FigureId>(figures_.size() - 1);
}

void FigureTable::equation(FigureId result, const Expression &expression)
{
    equations_.append({result, expression});
}

void FigureTable::comparison(FigureId left, ShownRelation relation, FigureId right)
{
    comparisons_.append({left, relation, right});
}

PrintedNumber FigureTable::printed(FigureId id) const
{
    const Figure &figure = figures_[resolved(id)];
    return figure.exact ? exactNumber(figure.value) : printedToSignificant(figure.value, figure.significant);
}

QString FigureTable::constantText(double value) const
{
    return numberText(exactNumber(value), locale_);
}

RichText FigureTable::number(FigureId id) const
{
    return RichText(numberText(printed(id), locale_));
}

RichText FigureTable::numberWithUnit(FigureId id) const
{
    const QString unit = this->unit(id);
    return unit.isEmpty() ? number(id) : number(id) + (kNoBreakSpace + unit);
}

RichText FigureTable::symbol(FigureId id) const
{
    return formulaText(figures_[id].symbol);
}

RichText FigureTable::named(FigureId id) const
{
    return symbol(id) + u" = "_s + numberWithUnit(id);
}

RichText FigureTable::symbols(const Expression &expression) const
{
    return render(*expression.node_, Mode::Symbols);
}

RichText FigureTable::numbers(const Expression &expression) const
{
    return render(*expression.node_, Mode::Numbers);
}

double FigureTable::evaluate(const Expression &expression) const
{
    return evaluate(*expression.node_, false);
}

RichText FigureTable::render(const Node &node, Mode mode) const
{
    switch (node.kind) {
    case Kind::Constant: {
        const RichText text(constantText(node.constant));
        return node.constant < 0 ? bracketed(text) : text;
    }
    case Kind::Figure: {
        if (mode == Mode::Symbols)
            return symbol(node.figure);
        // A negative operand in brackets: "1,4 × (−500)", never "1,4 × −500".
        return printed(node.figure).negative ? bracketed(number(node.figure)) : number(node.figure);
    }
    case Kind::Pi:
        return RichText(u"π"_s);
    case Kind::Add:
    case Kind::Subtract:
    case Kind::Multiply:
    case Kind::Divide: {
        const int own = precedence(node.kind);
        RichText left = render(*node.left, mode);
        if (precedence(node.left->kind) < own)
            left = bracketed(left);
        RichText right = render(*node.right, mode);
        const bool associative =
            (node.kind == Kind::Add || node.kind == Kind::Multiply) && node.right->kind == node.kind;
        const int rightPrecedence = precedence(node.right->kind);
        if (rightPrecedence < own || (rightPrecedence == own && !associative))
            right = bracketed(right);
        return left + operatorText(node.kind) + right;
    }
    case Kind::Square:
    case Kind::TwoThirds: {
        RichText base = render(*node.left, mode);
        if (precedence(node.left->kind) < 4)
            base = bracketed(base);
        return node.kind == Kind::Square ? base + u"²"_s : base + RichText(u"2/3"_s, kSuperscript);
    }
    case Kind::NearestInteger:
        return RichText(u"inteiro("_s) + render(*node.left, mode) + u")"_s;
    case Kind::Sine:
        return RichText(u"sen("_s) + render(*node.left, mode) + u")"_s;
    case Kind::Maximum:
        return RichText(u"máx("_s) + render(*node.left, mode) + u"; "_s + render(*node.right, mode) + u")"_s;
    case Kind::Minimum:
        return RichText(u"mín("_s) + render(*node.left, mode) + u"; "_s + render(*node.right, mode) + u")"_s;
    case Kind::Absolute:
        return RichText(u"|"_s) + render(*node.left, mode) + u"|"_s;
    case Kind::Ceiling:
        return RichText(u"⌈"_s) + render(*node.left, mode) + u"⌉"_s;
    case Kind::Floor:
        return RichText(u"⌊"_s) + render(*node.left, mode) + u"⌋"_s;
    }
    return {};
}

double FigureTable::evaluate(const Node &node, bool printedValues, FigureId fullValue) const
{
    auto operand = [&](const std::shared_ptr<const Node> &child) { return evaluate(*child, printedValues, fullValue); };
    switch (node.kind) {
    case Kind::Constant:
        return node.constant;
    case Kind::Figure:
        if (printedValues && resolved(node.figure) != fullValue)
            return printed(node.figure).value();
        return value(node.figure);
    case Kind::Pi:
        return std::numbers::pi;
    case Kind::Add:
        return operand(node.left) + operand(node.right);
    case Kind::Subtract:
        return operand(node.left) - operand(node.right);
    case Kind::Multiply:
        return operand(node.left) * operand(node.right);
    case Kind::Divide:
        return operand(node.left) / operand(node.right);
    case Kind::Square: {
        const double x = operand(node.left);
        return x * x;
    }
    case Kind::TwoThirds:
        return std::pow(operand(node.left), 2.0 / 3.0);
    case Kind::NearestInteger: {
        const std::optional<std::int16_t> whole = toInteger(operand(node.left));
        return whole ? *whole : std::nan("");
    }
    case Kind::Sine:
        return std::sin(operand(node.left));
    case Kind::Maximum:
        return std::max(operand(node.left), operand(node.right));
    case Kind::Minimum:
        return std::min(operand(node.left), operand(node.right));
    case Kind::Absolute:
        return std::fabs(operand(node.left));
    case Kind::Ceiling:
        return leastWholeNotBelow(operand(node.left));
    case Kind::Floor:
        return greatestWholeNotAbove(operand(node.left));
    }
    return std::nan("");
}

namespace {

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
