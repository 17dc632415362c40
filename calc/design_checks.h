#pragma once

// The calculated pile held against the rules it must meet: its allowable
// load, the steel it carries, and how bars and stirrups are laid out.
//
//   PileInputs + FixedParameters + PileDesign + BlockHeight
//     -> checkDesign()
//     -> one DesignCheck per CheckId, in CheckId order
//
// Every check is put the same way, demand <= capacity, each side a number
// with its unit, so one rule decides whether it meets. Lengths and areas are
// taken before rounding; counts and the stirrup spacing st are the integers
// that are built. Standard library only: texts are UTF-8 Portuguese.

#include "calc/pile_design.h"
#include "calc/quantities.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace garno7 {

enum class CheckId : std::uint8_t {
    AllowableLoad,               // Pa ≥ P
    AnchorageInBlock,            // Hb ≥ Deb + lb + cob
    SteelPlaced,                 // Nl·Abar ≥ As
    MaximumSteelRatio,           // Nl·Abar/Ap ≤ 8 %
    MinimumSteel,                // Nl·Abar ≥ máx(0,15 Nd/fyd; 0,4 % Ap)
    MinimumBarCount,             // Nl ≥ 6
    MinimumBarDiameter,          // øl ≥ 10 mm
    MaximumBarDiameter,          // øl ≤ Be/8
    ClearSpacingOf20mm,          // clear spacing between neighbouring bars ≥ 20 mm
    ClearSpacingOfOneBar,        // clear spacing between neighbouring bars ≥ øl
    AxisSpacingOf40cm,           // spacing between neighbouring bar axes ≤ 40 cm
    StirrupDiameterOf5mm,        // øt ≥ 5 mm
    StirrupDiameterOfQuarterBar, // øt ≥ øl/4
    StirrupSpacingOf20cm,        // st ≤ 20 cm
    StirrupSpacingOfSection,     // st ≤ Be
    StirrupSpacingOfBars,        // st ≤ 12 øl (CA-50), 24 øl (CA-25)
};

inline constexpr std::size_t kCheckCount = 16;

enum class CheckGroup : std::uint8_t {
    Capacity,      // capacidade
    Reinforcement, // armadura
    Detailing,     // detalhamento
};

enum class CheckStatus : std::uint8_t {
    Meets,
    Fails,
    NotChecked,
};

// A figure of a check. Not a number when it cannot be worked out, which only
// happens in a check that was not made.
struct CheckedValue {
    double value = 0;
    std::string_view unit; // as in the quantities table ("cm²"); empty for a count
};

// One figure the demand or the capacity is made of, for a report that shows
// the arithmetic: "lb" of Deb + lb + cob, "0,4 % Ap" of the minimum steel.
struct CheckedTerm {
    std::string_view symbol;
    CheckedValue value;
};

// Why a check was not made: a figure it needs was not given (Hb, Deb), or
// the rule does not apply (spacing between bars with a single bar).
inline constexpr std::string_view kNotInformed = "não informado";
inline constexpr std::string_view kNotApplicable = "não se aplica";

struct DesignCheck {
    CheckId id = CheckId::AllowableLoad;
    CheckGroup group = CheckGroup::Capacity;
    std::string_view name;        // as it reads when met: "Pa ≥ P"
    std::string_view failedName;  // as it reads when failed: "Pa < P"
    std::string_view description; // one sentence of what is asked
    CheckedValue demand;          // what is asked for
    CheckedValue capacity;        // what is provided
    CheckStatus status = CheckStatus::NotChecked;
    std::string_view notCheckedReason; // kNotInformed or kNotApplicable; empty when checked
    std::string_view source;           // standard, edition and item: "ABNT NBR 6118:2014, 18.4.3"
    std::vector<Quantity> concerns;    // the fields a reader should look at
    std::vector<CheckedTerm> terms;    // what demand and capacity are made of; may be empty

    // How far a failed check falls short, in the unit of its figures: the
    // steel missing, the height lacking, the spacing beyond its limit. Zero
    // unless the check fails.
    double shortfall() const { return status == CheckStatus::Fails ? demand.value - capacity.value : 0; }
};

// The block's height and the pile's embedment in it, in cm, as typed; absent
// when the field is blank or not a number.
struct BlockHeight {
    std::optional<double> Hb;
    std::optional<double> Deb;
};

// Demand meets capacity when it is not greater, give or take one part in a
// billion: two routes to the same figure (5 bars of 2.010624 cm² and 0.8 % of
// 1256.64 cm²) may differ in their last bit, and no one builds to that.
bool meetsCapacity(double demand, double capacity);

// One check per CheckId, in CheckId order, for a design that calculate()
// returned from `inputs` and `fixed`.
std::vector<DesignCheck> checkDesign(const PileInputs &inputs, const FixedParameters &fixed, const PileDesign &design,
                                     const BlockHeight &block);

} // namespace garno7
