#include "report/pile_figures.h"

#include "command/quantity_text.h"

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace garno7 {

Deferred &Deferred::operator<<(const QString &text)
{
    const RichText rich(text);
    pieces_.append([rich](const FigureTable &) { return rich; });
    return *this;
}

Deferred &Deferred::operator<<(const RichText &rich)
{
    pieces_.append([rich](const FigureTable &) { return rich; });
    return *this;
}

Deferred &Deferred::operator<<(Piece piece)
{
    pieces_.append(std::move(piece));
    return *this;
}

Deferred &Deferred::operator<<(const Deferred &other)
{
    pieces_ += other.pieces_;
    return *this;
}

RichText Deferred::render(const FigureTable &figures) const
{
    RichText text;
    for (const Piece &piece : pieces_)
        text += piece(figures);
    return text;
}

Deferred::Piece symbolOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.symbol(id); };
}
Deferred::Piece valueOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.numberWithUnit(id); };
}
Deferred::Piece resultOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.numberWithUnit(id).styled(kBold); };
}
Deferred::Piece namedOf(FigureId id)
{
    return [id](const FigureTable &t) { return t.named(id); };
}
Deferred::Piece symbolsOf(Expression e)
{
    return [e](const FigureTable &t) { return t.symbols(e); };
}
Deferred::Piece numbersOf(Expression e)
{
    return [e](const FigureTable &t) { return t.numbers(e); };
}

QString withLocaleDecimals(const QString &text, const QLocale &locale)
{
    QString result = text;
    for (qsizetype at = 1; at + 1 < result.size(); ++at)
        if (result[at] == u',' && result[at - 1].isDigit() && result[at + 1].isDigit())
            result.replace(at, 1, locale.decimalPoint());
    return result;
}

PileFigures::PileFigures(const PreparedCalculation &prepared, const QLocale &locale)
    : prepared_(prepared), values_(prepared.values), table_(locale)
{
    ids_.fill(-1);
}

QString reportUnitOf(Quantity quantity)
{
    const QString unit = unitOf(quantity);
    return unit == u"bpf"_s ? u"golpes/30\u00A0cm"_s : unit;
}

std::optional<FigureId> PileFigures::find(Quantity quantity)
{
    FigureId &id = ids_[indexOf(quantity)];
    if (id >= 0)
        return id;
    const double value = values_[indexOf(quantity)];
    if (std::isnan(value))
        return std::nullopt;
    const QuantityInfo &row = info(quantity);
    const QString symbol = withLocaleDecimals(fromUtf8(row.symbol), locale());
    const QString unit = reportUnitOf(quantity);
    const bool exact =
        row.role == Role::Input || row.role == Role::Fixed || row.integer != nullptr || exact_[indexOf(quantity)];
    id = exact ? table_.exact(symbol, value, unit) : table_.calculated(symbol, value, unit);
    return id;
}

FigureId PileFigures::of(Quantity quantity)
{
    if (const std::optional<FigureId> id = find(quantity))
        return *id;
    // A figure without a value still has a symbol to print.
    FigureId &id = ids_[indexOf(quantity)];
    id = table_.exact(withLocaleDecimals(fromUtf8(info(quantity).symbol), locale()), std::nan(""),
                      reportUnitOf(quantity));
    return id;
}

FigureId PileFigures::alias(Quantity quantity, Quantity of)
{
    const FigureId target = this->of(of);
    FigureId &id = ids_[indexOf(quantity)];
    id = table_.alias(withLocaleDecimals(fromUtf8(info(quantity).symbol), locale()), target);
    return id;
}

Expression PileFigures::expression(const Formula &formula)
{
    std::vector<Expression> stack;
    for (const Token token : formula.tokens()) {
        auto pop = [&stack] {
            Expression top = stack.back();
            stack.pop_back();
            return top;
        };
        switch (token.op) {
        case Op::Value:
            stack.push_back(Expression::figure(of(static_cast<Quantity>(token.argument))));
            break;
        case Op::Constant:
            if (static_cast<Constant>(token.argument) == Constant::PiExact)
                stack.push_back(Expression::pi());
            else
                stack.push_back(Expression::constant(kConstants[token.argument].value));
            break;
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
        case Op::Divide:
        case Op::Minimum:
        case Op::Maximum: {
            const Expression right = pop();
            const Expression left = pop();
            switch (token.op) {
            case Op::Add:
                stack.push_back(left + right);
                break;
            case Op::Subtract:
                stack.push_back(left - right);
                break;
            case Op::Multiply:
                stack.push_back(left * right);
                break;
            case Op::Divide:
                stack.push_back(left / right);
                break;
            case Op::Minimum:
                stack.push_back(left.minimumWith(right));
                break;
            default:
                stack.push_back(left.maximumWith(right));
                break;
            }
            break;
        }
        case Op::Square:
            stack.push_back(pop().squared());
            break;
        case Op::TwoThirds:
            stack.push_back(pop().toTwoThirds());
            break;
        case Op::Sine:
            stack.push_back(pop().sine());
            break;
        case Op::Absolute:
            stack.push_back(pop().absolute());
            break;
        case Op::Nearest:
            stack.push_back(pop().nearestInteger());
            break;
        case Op::Ceiling:
            stack.push_back(pop().ceiling());
            break;
        case Op::Floor:
            stack.push_back(pop().floorOf());
            break;
        case Op::Below: {
            // A choice prints as its chosen value; the step shows the comparison.
            const Expression otherwise = pop();
            const Expression chosen = pop();
            const Expression limit = pop();
            const Expression value = pop();
            const bool below = table_.evaluate(value) < table_.evaluate(limit);
            stack.push_back(below ? chosen : otherwise);
            break;
        }
        }
    }
    return stack.back();
}

Deferred PileFigures::derivation(Quantity result, const Formula &formula, bool symbolsToo)
{
    const Expression e = expression(formula);
    const FigureId id = of(result);
    table_.equation(id, e);
    Deferred line;
    line << symbolOf(id) << u" = "_s;
    if (symbolsToo)
        line << symbolsOf(e) << u" = "_s;
    line << numbersOf(e) << u" = "_s << valueOf(id);
    return line;
}

} // namespace garno7
