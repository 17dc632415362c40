#include "calc/verdict_text.h"

#include "calc/decimal_rounding.h"

#include <array>
#include <charconv>
#include <cmath>

namespace garno7 {
namespace {

// `text` with its decimal commas ("0,15 Nd/fyd": a comma between two
// digits) written as the reader writes them, appended to `out`.
void appendWithDecimalPoint(std::string &out, std::string_view text, std::string_view decimalPoint)
{
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool decimal = text[at] == ',' && at > 0 && at + 1 < text.size() && text[at - 1] >= '0' &&
                             text[at - 1] <= '9' && text[at + 1] >= '0' && text[at + 1] <= '9';
        if (decimal)
            out += decimalPoint;
        else
            out += text[at];
    }
}

} // namespace

std::string_view unitOfSide(const Formula &side)
{
    if (const std::optional<Quantity> quantity = side.quantity())
        return info(*quantity).unit;
    if (const std::optional<Constant> constant = side.constant())
        return constantInfo(*constant).unit;
    return {};
}

namespace {

// Two decimals, or three significant digits below 1.
int figureDecimals(double value)
{
    const double magnitude = std::fabs(value);
    return magnitude != 0 && magnitude < 1 ? 2 - static_cast<int>(std::floor(std::log10(magnitude))) : 2;
}

// The value as printed with `decimals`, read back: its digits and power of
// ten read by from_chars (the process's locale may have another decimal
// point), the same decimal number the printed text is.
double roundedValue(double value, int decimals)
{
    const DecimalDigits rounded = roundedToDecimals(value, decimals);
    std::array<char, DecimalDigits::kCapacity + 8> text; // left uninitialised: written before it is read
    std::size_t size = 0;
    if (rounded.negative)
        text[size++] = '-';
    for (const char digit : rounded.digits())
        text[size++] = digit;
    text[size++] = 'e';
    size = static_cast<std::size_t>(
        std::to_chars(text.data() + size, text.data() + text.size(), rounded.lastPower).ptr - text.data());
    double read = value;
    std::from_chars(text.data(), text.data() + size, read);
    return read;
}

void appendFigure(std::string &out, double value, int decimals, std::string_view unit, std::string_view decimalPoint)
{
    if (std::isfinite(value))
        appendPlainText(out, roundedToDecimals(value, decimals), decimalPoint);
    else
        out += '?';
    if (!unit.empty()) {
        out += ' ';
        out += unit;
    }
}

void appendFailedItem(std::string &out, const DesignCheck &check, std::string_view decimalPoint)
{
    const CheckRule &rule = check.rule();
    // The relation that holds instead: the requirement is ≥ and the figures stand <.
    const std::string_view violated = rule.relation == Relation::AtLeast ? " < " : " > ";
    // More digits on both sides until the printed figures stand as the
    // relation says: 9,99999999 mm < 10 mm, never "10 mm < 10 mm".
    int extra = 0;
    if (std::isfinite(check.left) && std::isfinite(check.right))
        for (; extra < 15; ++extra) {
            const double left = roundedValue(check.left, figureDecimals(check.left) + extra);
            const double right = roundedValue(check.right, figureDecimals(check.right) + extra);
            if (rule.relation == Relation::AtLeast ? left < right : left > right)
                break;
        }
    appendWithDecimalPoint(out, rule.name, decimalPoint);
    out += " não atendida: ";
    appendFigure(out, check.left, figureDecimals(check.left) + extra, unitOfSide(rule.left), decimalPoint);
    out += violated;
    appendFigure(out, check.right, figureDecimals(check.right) + extra, unitOfSide(rule.right), decimalPoint);
}

void appendNotInformedItem(std::string &out, const DesignCheck &check, const QuantityValues &values,
                           std::string_view decimalPoint)
{
    appendWithDecimalPoint(out, check.rule().name, decimalPoint);
    out += " não verificada: ";
    int count = 0;
    forEachMissingInput(check, values, [&](Quantity quantity) {
        if (count++)
            out += " e ";
        out += info(quantity).symbol;
    });
    out += count > 1 ? " não informados" : " não informado";
}

} // namespace

std::string figureText(double value, std::string_view unit, std::string_view decimalPoint)
{
    std::string text;
    appendFigure(text, value, figureDecimals(value), unit, decimalPoint);
    return text;
}

std::string requirementText(const CheckRule &rule, std::string_view decimalPoint)
{
    std::string text;
    appendWithDecimalPoint(text, rule.name, decimalPoint);
    return text;
}

std::string failedItemText(const DesignCheck &check, std::string_view decimalPoint)
{
    std::string text;
    appendFailedItem(text, check, decimalPoint);
    return text;
}

std::string notInformedItemText(const DesignCheck &check, const QuantityValues &values, std::string_view decimalPoint)
{
    std::string text;
    appendNotInformedItem(text, check, values, decimalPoint);
    return text;
}

std::string_view verdictHeadline(VerdictOutcome outcome)
{
    switch (outcome) {
    case VerdictOutcome::Meets:
        return "atende";
    case VerdictOutcome::MeetsWhatWasMade:
        return "atende ao verificado";
    case VerdictOutcome::Fails:
        break;
    }
    return "não atende";
}

std::vector<std::string> verdictItems(const Verdict &verdict, const QuantityValues &values,
                                      std::string_view decimalPoint)
{
    std::vector<std::string> items;
    for (const DesignCheck &check : verdict.failed.items())
        items.push_back(failedItemText(check, decimalPoint));
    for (const DesignCheck &check : verdict.notInformed.items())
        items.push_back(notInformedItemText(check, values, decimalPoint));
    return items;
}

std::string verdictText(const Verdict &verdict, const QuantityValues &values, std::string_view decimalPoint)
{
    // Written into one string: the items as verdictItems words them.
    std::string text(verdictHeadline(verdict.outcome));
    text.reserve(256);
    bool first = true;
    const auto separate = [&] {
        text += first ? ": " : kItemSeparator;
        first = false;
    };
    for (const DesignCheck &check : verdict.failed.items()) {
        separate();
        appendFailedItem(text, check, decimalPoint);
    }
    for (const DesignCheck &check : verdict.notInformed.items()) {
        separate();
        appendNotInformedItem(text, check, values, decimalPoint);
    }
    return text;
}

} // namespace garno7
