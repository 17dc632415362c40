#include "calc/design_checks.h"

#include "calc/compiled_formula.h"
#include "calc/section_interaction.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace garno7 {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

constexpr auto kCompiledFigures = compiledFormulas<kCheckFigures, &CheckFigure::formula>();
constexpr auto kCompiledLeft = compiledFormulas<kCheckRules, &CheckRule::left>();
constexpr auto kCompiledRight = compiledFormulas<kCheckRules, &CheckRule::right>();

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

bool applies(Applicability applicability, const QuantityValues &values, const ProjectCriteria &criteria)
{
    switch (applicability) {
    case Applicability::TipNotCleaned:
        return !criteria.tipCleaned;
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
    switch (applicability) {
    case Applicability::BlockGiven:
        return NotMadeReason::NotInformed;
    case Applicability::TipNotCleaned:
        return NotMadeReason::ByCriteria;
    default:
        return NotMadeReason::NotApplicable;
    }
}

// The section's moment under Pd, with the concrete of the pile type.
void setResistingMoment(QuantityValues &values)
{
    auto v = [&values](Quantity q) { return values[indexOf(q)]; };
    const int bars = static_cast<int>(v(Quantity::Nl));
    const CircularSection section{v(Quantity::Be),
                                  v(Quantity::r),
                                  bars,
                                  v(Quantity::Abar),
                                  v(Quantity::PileFck) / v(Quantity::PileGammaC) / 10,
                                  v(Quantity::fyd) / 10};
    const std::optional<SectionResistance> resistance = resistingMoment(section, v(Quantity::Pd));
    // A section that cannot carry Pd at all resists no moment.
    values[indexOf(Quantity::MRd)] = resistance ? resistance->moment / 100 : 0;
    values[indexOf(Quantity::NeutralAxis)] = resistance ? resistance->neutralAxis : kNotANumber;
}

} // namespace

Exactness exactnessOf(const CheckRule &rule)
{
    return isExact(rule.left) && isExact(rule.right) ? Exactness::Exact : Exactness::WithTolerance;
}

QuantityValues checkedValues(const PileDesign &design, const BlockHeight &block, const ProjectCriteria &criteria,
                             std::optional<double> adoptedAllowable)
{
    QuantityValues values = design.values;
    values[indexOf(Quantity::Hb)] = block.Hb.value_or(kNotANumber);
    values[indexOf(Quantity::Deb)] = block.Deb.value_or(kNotANumber);
    values[indexOf(Quantity::PaAdopted)] = adoptedAllowable.value_or(values[indexOf(Quantity::Pa)]);
    setCriteriaValues(criteria, values);
    for (std::size_t i = 0; i < kCheckFigures.size(); ++i)
        values[indexOf(kCheckFigures[i].figure)] = kCompiledFigures[i](values).valueOrNaN();
    setResistingMoment(values);
    return values;
}

DesignChecks checkDesign(const QuantityValues &values, const ProjectCriteria &criteria)
{
    DesignChecks checks;
    for (std::size_t i = 0; i < kCheckRules.size(); ++i) {
        const CheckRule &rule = kCheckRules[i];
        DesignCheck &check = checks[i];
        check.id = rule.id;
        check.left = kCompiledLeft[i](values).valueOrNaN();
        check.right = kCompiledRight[i](values).valueOrNaN();
        if (!applies(rule.applies, values, criteria)) {
            check.status = CheckStatus::NotChecked;
            check.reason = reasonNotMade(rule.applies);
            continue;
        }
        check.status =
            holds(check.left, rule.relation, check.right, exactnessOf(rule)) ? CheckStatus::Meets : CheckStatus::Fails;
    }
    return checks;
}

DesignChecks checkDesign(const PileDesign &design, const BlockHeight &block, const ProjectCriteria &criteria,
                         std::optional<double> adoptedAllowable)
{
    return checkDesign(checkedValues(design, block, criteria, adoptedAllowable), criteria);
}

bool meetsArrangementChecks(const DesignChecks &checks)
{
    return std::none_of(checks.begin(), checks.end(), [](const DesignCheck &check) {
        return !check.rule().decidedByLength && check.status == CheckStatus::Fails;
    });
}

bool meetsLengthChecks(const DesignChecks &checks)
{
    return std::none_of(checks.begin(), checks.end(), [](const DesignCheck &check) {
        return check.rule().decidedByLength && check.status == CheckStatus::Fails;
    });
}

bool meetsEveryCheck(const DesignChecks &checks)
{
    return std::none_of(checks.begin(), checks.end(),
                        [](const DesignCheck &check) { return check.status == CheckStatus::Fails; });
}

} // namespace garno7
