#include "report/worked_figures.h"

#include "calc/comparison.h"
#include "calc/pile_design.h"
#include "report/expression_node.h"

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace garno7 {

namespace {

using Node = Expression::Node;
using Kind = Node::Kind;

constexpr QChar kNoBreakSpace = QChar(0x00A0);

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

} // namespace garno7
