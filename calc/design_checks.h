#pragma once

// The calculated pile held against the rules of calc/check_rules.h:
//
//   PileDesign + BlockHeight
//     -> checkedValues()  the design's values with Hb, Deb and the figures of the checks
//     -> checkDesign()    one DesignCheck per CheckId, in CheckId order
//
// A rule reads "left ≥ right" or "left ≤ right". Lengths and areas are taken
// before rounding; counts and the stirrup spacing st are the integers that
// are built. Nothing here allocates. Standard library only.

#include "calc/check_rules.h"
#include "calc/criteria.h"
#include "calc/method_capacity.h"
#include "calc/pile_design.h"

#include <array>
#include <optional>
#include <string_view>

namespace garno7 {

enum class CheckStatus : std::uint8_t {
    Meets,
    Fails,
    NotChecked,
};

struct DesignCheck {
    CheckId id = CheckId::AllowableLoad;
    CheckStatus status = CheckStatus::NotChecked;
    NotMadeReason reason = NotMadeReason::None; // set exactly when NotChecked
    // The two sides as the rule reads them; NaN where a side cannot be
    // worked out, which only happens in a check that was not made.
    double left = 0;
    double right = 0;

    const CheckRule &rule() const { return ruleOf(id); }
    std::string_view name() const { return rule().name; }
    CheckGroup group() const { return rule().group; }
};

using DesignChecks = std::array<DesignCheck, kCheckCount>;

// The block's height and the pile's embedment in it, in cm, as typed; absent
// when the field is blank or not a number.
struct BlockHeight {
    std::optional<double> Hb;
    std::optional<double> Deb;
};

// Whether the two sides of the rule are both exact (typed, fixed, constant
// or whole numbers), and so compared without the tolerance.
Exactness exactnessOf(const CheckRule &rule);

// The design's values with the block's height and embedment (NaN when not
// given), the limits the criteria set and the figures of
// calc/check_rules.h worked out, the section's resisting moment among them.
// With a boring log, the rules that rest on the soil take `adopted`; without
// one, the design's own Pa and Pf.
QuantityValues checkedValues(const PileDesign &design, const BlockHeight &block, const ProjectCriteria &criteria = {},
                             std::optional<AdoptedCapacity> adopted = std::nullopt);

// Every check over values that checkedValues() gave for `criteria`.
DesignChecks checkDesign(const QuantityValues &values, const ProjectCriteria &criteria = {});
DesignChecks checkDesign(const PileDesign &design, const BlockHeight &block, const ProjectCriteria &criteria = {},
                         std::optional<AdoptedCapacity> adopted = std::nullopt);

// Whether the design meets every check that its bars and stirrups decide:
// none fails but those the length decides (Pa ≥ P, the deep foundation,
// the tip's share).
bool meetsArrangementChecks(const DesignChecks &checks);

// Whether every check the length decides is met.
bool meetsLengthChecks(const DesignChecks &checks);

// Whether no check fails.
bool meetsEveryCheck(const DesignChecks &checks);

} // namespace garno7
