#include "calc/verdict_text.h"

#include "calc/decimal_rounding.h"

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

std::string figureText(double value, std::string_view unit, std::string_view decimalPoint)
{
    const double magnitude = std::fabs(value);
    const int decimals = magnitude != 0 && magnitude < 1 ? 2 - static_cast<int>(std::floor(std::log10(magnitude))) : 2;
    std::string text = std::isfinite(value) ? plainText(roundedToDecimals(value, decimals), ',') : "?";
    text = withDecimalPoint(text, decimalPoint);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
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
    return requirementText(rule, decimalPoint) +
           " não atendida: " + figureText(check.left, unitOfSide(rule.left), decimalPoint) + std::string(violated) +
           figureText(check.right, unitOfSide(rule.right), decimalPoint);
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
