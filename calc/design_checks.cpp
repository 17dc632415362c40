#include "calc/design_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace garno7 {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

bool isExact(const Formula &side)
{
    if (side.constant())
        return true;
    const std::optional<Quantity> quantity = side.quantity();
    if (!quantity)
        return false;
    const QuantityInfo &row = info(*quantity);
    return row.role == Role::Input || row.role == Role::Fixed || row.integer != nullptr;
}

bool applies(Applicability applicability, const QuantityValues &values)
{
    switch (applicability) {
    case Applicability::Always:
        return true;
    case Applicability::BlockGiven:
        return !std::isnan(values[indexOf(Quantity::Hb)]) && !std::isnan(values[indexOf(Quantity::Deb)]);
    case Applicability::TwoOrMoreBars:
        return values[indexOf(Quantity::Nl)] >= 2;
    }
    return false;
}

NotMadeReason reasonNotMade(Applicability applicability)
{
    return applicability == Applicability::BlockGiven ? NotMadeReason::NotInformed : NotMadeReason::NotApplicable;
}

} // namespace

Exactness exactnessOf(const CheckRule &rule)
{
    return isExact(rule.left) && isExact(rule.right) ? Exactness::Exact : Exactness::WithTolerance;
}

QuantityValues checkedValues(const PileDesign &design, const BlockHeight &block)
{
    QuantityValues values = design.values;
    values[indexOf(Quantity::Hb)] = block.Hb.value_or(kNotANumber);
    values[indexOf(Quantity::Deb)] = block.Deb.value_or(kNotANumber);
    for (const CheckFigure &figure : kCheckFigures)
        values[indexOf(figure.figure)] = valueOf(figure.formula, values);
    return values;
}

DesignChecks checkDesign(const QuantityValues &values)
{
    DesignChecks checks;
    for (std::size_t i = 0; i < kCheckRules.size(); ++i) {
        const CheckRule &rule = kCheckRules[i];
        DesignCheck &check = checks[i];
        check.id = rule.id;
        check.left = valueOf(rule.left, values);
        check.right = valueOf(rule.right, values);
        if (!applies(rule.applies, values)) {
            check.status = CheckStatus::NotChecked;
            check.reason = reasonNotMade(rule.applies);
            continue;
        }
        check.status =
            holds(check.left, rule.relation, check.right, exactnessOf(rule)) ? CheckStatus::Meets : CheckStatus::Fails;
    }
    return checks;
}

DesignChecks checkDesign(const PileDesign &design, const BlockHeight &block)
{
    return checkDesign(checkedValues(design, block));
}

bool meetsArrangementChecks(const DesignChecks &checks)
{
    return std::none_of(checks.begin(), checks.end(), [](const DesignCheck &check) {
        return check.id != CheckId::AllowableLoad && check.status == CheckStatus::Fails;
    });
}

bool meetsEveryCheck(const DesignChecks &checks)
{
    return std::none_of(checks.begin(), checks.end(),
                        [](const DesignCheck &check) { return check.status == CheckStatus::Fails; });
}

} // namespace garno7
