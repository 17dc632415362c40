#pragma once

// The verdict on one pile, as every place that shows it reads it: the
// window's line and its fields' tooltips, the spreadsheet's `verificacao`
// and the report's first page only render this summary.
//
//   DesignChecks + QuantityValues -> verdictOf() -> Verdict
//
// Checks are listed by group (capacity, reinforcement, detailing), in rule
// order within a group. Standard library only.

#include "calc/design_checks.h"
#include "calc/formula.h"

#include <array>
#include <cstddef>
#include <span>

namespace garno7 {

enum class VerdictOutcome : std::uint8_t {
    Meets,            // every check made and met
    MeetsWhatWasMade, // none failed, some could not be made for want of data
    Fails,            // at least one failed
};

// A list of checks that allocates nothing.
class CheckList {
public:
    void add(const DesignCheck &check) { checks_[size_++] = check; }
    std::span<const DesignCheck> items() const { return {checks_.data(), size_}; }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }

private:
    std::array<DesignCheck, kCheckCount> checks_{};
    std::size_t size_ = 0;
};

struct Verdict {
    VerdictOutcome outcome = VerdictOutcome::Meets;
    CheckList failed;        // the requirement not met, with its figures
    CheckList notInformed;   // not made: a figure it needs was not given
    CheckList notApplicable; // not made: the rule does not apply to this pile
    CheckList met;
};

Verdict verdictOf(const DesignChecks &checks);

// The typed inputs a check that was not informed is missing, in Tab order
// (Hb, Deb): those among the quantities it concerns that have no value.
template <typename Visit> void forEachMissingInput(const DesignCheck &check, const QuantityValues &values, Visit visit)
{
    forEachConcern(check.rule(), [&](Quantity quantity) {
        if (info(quantity).role == Role::Input && values[indexOf(quantity)] != values[indexOf(quantity)])
            visit(quantity);
    });
}

} // namespace garno7
