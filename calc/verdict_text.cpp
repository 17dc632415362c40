#include "calc/verdict_text.h"

#include "calc/decimal_rounding.h"

#include <charconv>
#include <cmath>

namespace garno7 {
namespace {

// The decimal commas of a text written in Portuguese ("0,15 Nd/fyd"), as the
// reader writes them: a comma between two digits.
std::string withDecimalPoint(std::string_view text, std::string_view decimalPoint)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool decimal = text[at] == ',' && at > 0 && at + 1 < text.size() && text[at - 1] >= '0' &&
                             text[at - 1] <= '9' && text[at + 1] >= '0' && text[at + 1] <= '9';
        if (decimal)
            out += decimalPoint;
        else
            out += text[at];
    }
    return out;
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

// The value as printed with `decimals`, read back; from_chars, as the
// process's locale may have another decimal point.
double roundedValue(double value, int decimals)
{
    const std::string text = plainText(roundedToDecimals(value, decimals), '.');
    double read = value;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

std::string figureText(double value, int decimals, std::string_view unit, std::string_view decimalPoint)
{
    std::string text = std::isfinite(value) ? plainText(roundedToDecimals(value, decimals), ',') : "?";
    text = withDecimalPoint(text, decimalPoint);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

} // namespace

std::string figureText(double value, std::string_view unit, std::string_view decimalPoint)
{
    return figureText(value, figureDecimals(value), unit, decimalPoint);
}

std::string requirementText(const CheckRule &rule, std::string_view decimalPoint)
{
    return withDecimalPoint(rule.name, decimalPoint);
}

std::string failedItemText(const DesignCheck &check, std::string_view decimalPoint)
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
    return requirementText(rule, decimalPoint) + " não atendida: " +
           figureText(check.left, figureDecimals(check.left) + extra, unitOfSide(rule.left), decimalPoint) +
           std::string(violated) +
           figureText(check.right, figureDecimals(check.right) + extra, unitOfSide(rule.right), decimalPoint);
}

std::string notInformedItemText(const DesignCheck &check, const QuantityValues &values, std::string_view decimalPoint)
{
    std::string missing;
    int count = 0;
    forEachMissingInput(check, values, [&](Quantity quantity) {
        missing += (count++ ? " e " : "") + std::string(info(quantity).symbol);
    });
    return requirementText(check.rule(), decimalPoint) + " não verificada: " + missing +
           (count > 1 ? " não informados" : " não informado");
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
    std::string text(verdictHeadline(verdict.outcome));
    const std::vector<std::string> items = verdictItems(verdict, values, decimalPoint);
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i == 0 ? ": " : kItemSeparator;
        text += items[i];
    }
    return text;
}

} // namespace garno7
