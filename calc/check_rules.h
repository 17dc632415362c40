#pragma once

// The rules a calculated pile is held against, one row each: what is
// compared with what, the source, the group, the fields concerned and when
// the rule applies. The figures a rule compares that are not results of the
// calculation (the steel placed, the chord between bars) are worked out by
// the rows of kCheckFigures first. checkDesign() evaluates these rows; the
// report prints them with their numbers; the verdict names them.
// Standard library only; texts are UTF-8 Portuguese.

#include "calc/comparison.h"
#include "calc/formula.h"
#include "calc/quantities.h"
#include "calc/sources.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    ClearSpacingOf20mm,          // slivre ≥ 20 mm
    ClearSpacingOfOneBar,        // slivre ≥ øl
    AxisSpacingOf40cm,           // seixos ≤ 40 cm
    StirrupDiameterOf5mm,        // øt ≥ 5 mm
    StirrupDiameterOfQuarterBar, // øt ≥ øl/4
    StirrupSpacingOf20cm,        // st ≤ 20 cm
    StirrupSpacingOfSection,     // st ≤ Be
    StirrupSpacingOfBars,        // st ≤ 12 øl
};

inline constexpr std::size_t kCheckCount = 16;

// The order in which checks are grouped wherever they are listed.
enum class CheckGroup : std::uint8_t {
    Capacity,      // capacidade
    Reinforcement, // armadura
    Detailing,     // detalhamento
};

inline constexpr std::array<CheckGroup, 3> kCheckGroups{CheckGroup::Capacity, CheckGroup::Reinforcement,
                                                        CheckGroup::Detailing};

// When a rule can be put to the pile at all.
enum class Applicability : std::uint8_t {
    Always,
    BlockGiven,    // needs Hb and Deb as numbers
    TwoOrMoreBars, // a spacing between neighbouring bars
};

// Why a check was not made.
enum class NotMadeReason : std::uint8_t {
    None,          // it was made
    NotInformed,   // a figure it needs was not given (Hb, Deb)
    NotApplicable, // the rule does not apply (spacing between bars with a single bar)
};

struct CheckRule {
    CheckId id;
    CheckGroup group;
    std::string_view name; // the requirement as written: "Pa ≥ P"
    Formula left;
    Relation relation;
    Formula right;
    std::string_view description; // one sentence of what is asked
    Source source;
    std::array<Quantity, 4> concerns; // the fields a reader should look at; unused places repeat the first
    Applicability applies = Applicability::Always;
};

struct CheckFigure {
    Quantity figure;
    Formula formula;
    std::string_view note = {}; // the units, where they differ across the formula
};

namespace rules {
using enum Quantity;
using K = Constant;

// The figures the rules compare, in the order they are worked out.
// clang-format off
inline constexpr std::array<CheckFigure, 11> kCheckFigures{{
    {AsPlaced, q(Nl) * q(Abar)},
    {SteelRatio, k(K::Percent) * q(AsPlaced) / q(Ap)},
    // Nd in kN over fyd / 10 in kN/cm² gives cm².
    {AsMinForce, k(K::MinimumSteelForForce) * q(Nd) / (q(fyd) / k(K::MegapascalsPerKilonewtonPerSquareCentimetre))},
    {AsMinSection, k(K::MinimumSteelRatio) / k(K::Percent) * q(Ap)},
    {AsMinStandard, maximum(q(AsMinForce), q(AsMinSection))},
    // The bars stand equally spaced on the circle of radius r, so neighbours are a chord apart, not the arc C / Nl.
    {AxisSpacing, k(K::Two) * q(r) * sine(k(K::PiExact) / q(Nl))},
    {ClearSpacing, k(K::MillimetresPerCentimetre) * q(AxisSpacing) - q(Fil), "seixos em cm, øl e slivre em mm."},
    // Be is in cm, øl in mm: an eighth of Be in mm is Be × 10 / 8.
    {BarDiameterLimit, q(Be) * k(K::MillimetresPerCentimetre) / k(K::BarDiameterFraction), "Be em cm, øl em mm."},
    {StirrupDiameterLimit, q(Fil) / k(K::StirrupToBarFraction)},
    {StirrupSpacingLimit, k(K::StirrupSpacingInBars) * q(Fil) / k(K::MillimetresPerCentimetre), "øl em mm, st em cm."},
    // The bars must be anchored over the length worked out, not the length rounded to a whole centimetre.
    {BlockHeightNeeded, q(Deb) + q(lbCalc) + q(cob)},
}};

inline constexpr std::array<CheckRule, kCheckCount> kCheckRules{{
    {CheckId::AllowableLoad, CheckGroup::Capacity, "Pa ≥ P", q(Pa), Relation::AtLeast, q(P),
     "A carga admissível da estaca, com fator de segurança global 2, deve ser pelo menos a carga axial.",
     {Document::NBR6122_2022}, {P, Pa, Be, De}},
    {CheckId::AnchorageInBlock, CheckGroup::Detailing, "Hb ≥ Deb + lb + cob", q(Hb), Relation::AtLeast,
     q(BlockHeightNeeded),
     "A altura do bloco deve comportar a penetração da estaca, a ancoragem das barras e o cobrimento.",
     {Document::Program}, {Hb, Deb, lb, cob}, Applicability::BlockGiven},
    {CheckId::SteelPlaced, CheckGroup::Reinforcement, "Nl·Abar ≥ As", q(AsPlaced), Relation::AtLeast, q(As),
     "As barras longitudinais adotadas devem somar pelo menos a área de aço calculada.",
     {Document::Program}, {As, Nl, Fil, As}},
    {CheckId::MaximumSteelRatio, CheckGroup::Reinforcement, "Nl·Abar/Ap ≤ 8 %", q(SteelRatio), Relation::AtMost,
     k(K::MaximumSteelRatio),
     "A área das barras longitudinais não deve passar de 8 % da área da seção da estaca.",
     {Document::NBR6118_2014, "17.3.5.3.2"}, {Nl, Fil, Ap, Be}},
    {CheckId::MinimumSteel, CheckGroup::Reinforcement, "Nl·Abar ≥ máx(0,15 Nd/fyd; 0,4 % Ap)", q(AsPlaced),
     Relation::AtLeast, q(AsMinStandard),
     "A área das barras longitudinais deve ser pelo menos 0,15 Nd/fyd e pelo menos 0,4 % da área da seção.",
     {Document::NBR6118_2014, "17.3.5.3.1"}, {Nl, Fil, P, Ap}},
    {CheckId::MinimumBarCount, CheckGroup::Detailing, "Nl ≥ 6", q(Nl), Relation::AtLeast, k(K::MinimumBarCount),
     "Uma seção circular deve ter pelo menos seis barras longitudinais ao longo do perímetro.",
     {Document::NBR6118_2014, "18.4.2.2"}, {Nl, Fil, Nl, Nl}},
    {CheckId::MinimumBarDiameter, CheckGroup::Detailing, "øl ≥ 10 mm", q(Fil), Relation::AtLeast,
     k(K::MinimumBarDiameter), "As barras longitudinais devem ter diâmetro de pelo menos 10 mm.",
     {Document::NBR6118_2014, "18.4.2.1"}, {Fil, Fil, Fil, Fil}},
    {CheckId::MaximumBarDiameter, CheckGroup::Detailing, "øl ≤ Be/8", q(Fil), Relation::AtMost,
     q(BarDiameterLimit),
     "O diâmetro das barras longitudinais não deve passar de um oitavo do diâmetro da estaca.",
     {Document::NBR6118_2014, "18.4.2.1"}, {Fil, Be, Fil, Fil}},
    {CheckId::ClearSpacingOf20mm, CheckGroup::Detailing, "slivre ≥ 20 mm", q(ClearSpacing), Relation::AtLeast,
     k(K::MinimumClearSpacing),
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos 20 mm.",
     {Document::NBR6118_2014, "18.4.2.2"}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::ClearSpacingOfOneBar, CheckGroup::Detailing, "slivre ≥ øl", q(ClearSpacing), Relation::AtLeast,
     q(Fil),
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos um diâmetro da "
     "barra.",
     {Document::NBR6118_2014, "18.4.2.2"}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::AxisSpacingOf40cm, CheckGroup::Detailing, "seixos ≤ 40 cm", q(AxisSpacing), Relation::AtMost,
     k(K::MaximumAxisSpacing),
     "A distância entre os eixos de barras vizinhas, medida na corda entre elas, não deve passar de 40 cm.",
     {Document::NBR6118_2014, "18.4.2.2"}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::StirrupDiameterOf5mm, CheckGroup::Detailing, "øt ≥ 5 mm", q(Fit), Relation::AtLeast,
     k(K::MinimumStirrupDiameter), "Os estribos devem ter diâmetro de pelo menos 5 mm.",
     {Document::NBR6118_2014, "18.4.3"}, {Fit, Fit, Fit, Fit}},
    {CheckId::StirrupDiameterOfQuarterBar, CheckGroup::Detailing, "øt ≥ øl/4", q(Fit), Relation::AtLeast,
     q(StirrupDiameterLimit),
     "O diâmetro dos estribos deve ser pelo menos um quarto do diâmetro das barras longitudinais.",
     {Document::NBR6118_2014, "18.4.3"}, {Fit, Fil, Fit, Fit}},
    {CheckId::StirrupSpacingOf20cm, CheckGroup::Detailing, "st ≤ 20 cm", q(st), Relation::AtMost,
     k(K::MaximumStirrupSpacing), "O espaçamento dos estribos não deve passar de 20 cm.",
     {Document::NBR6118_2014, "18.4.3"}, {st, Fil, st, st}},
    {CheckId::StirrupSpacingOfSection, CheckGroup::Detailing, "st ≤ Be", q(st), Relation::AtMost, q(Be),
     "O espaçamento dos estribos não deve passar do diâmetro da estaca.",
     {Document::NBR6118_2014, "18.4.3"}, {st, Be, st, st}},
    {CheckId::StirrupSpacingOfBars, CheckGroup::Detailing, "st ≤ 12 øl", q(st), Relation::AtMost,
     q(StirrupSpacingLimit),
     "O espaçamento dos estribos não deve passar de 12 diâmetros da barra longitudinal (aço CA-50).",
     {Document::NBR6118_2014, "18.4.3"}, {st, Fil, st, st}},
}};
// clang-format on

constexpr bool rulesAreConsistent()
{
    for (std::size_t i = 0; i < kCheckRules.size(); ++i) {
        const CheckRule &rule = kCheckRules[i];
        if (static_cast<std::size_t>(rule.id) != i || !rule.left.wellFormed() || !rule.right.wellFormed())
            return false;
        // The requirement's name lists no comma but in a decimal number, so a list of names splits cleanly.
        for (std::size_t at = 0; at < rule.name.size(); ++at)
            if (rule.name[at] == ',' &&
                !(at > 0 && at + 1 < rule.name.size() && rule.name[at - 1] >= '0' && rule.name[at - 1] <= '9' &&
                  rule.name[at + 1] >= '0' && rule.name[at + 1] <= '9'))
                return false;
    }
    for (const CheckFigure &figure : kCheckFigures)
        if (!figure.formula.wellFormed() || info(figure.figure).role != Role::Intermediate)
            return false;
    return true;
}
static_assert(rulesAreConsistent(), "one rule per check, in CheckId order, each formula well formed");
} // namespace rules

using rules::kCheckFigures;
using rules::kCheckRules;

constexpr const CheckRule &ruleOf(CheckId id)
{
    return kCheckRules[static_cast<std::size_t>(id)];
}

// The figure row of `quantity`; nothing for a quantity no row works out.
constexpr const CheckFigure *checkFigureOf(Quantity quantity)
{
    for (const CheckFigure &figure : kCheckFigures)
        if (figure.figure == quantity)
            return &figure;
    return nullptr;
}

// The distinct quantities a check concerns, in the row's order.
template <typename Visit> constexpr void forEachConcern(const CheckRule &rule, Visit visit)
{
    for (std::size_t i = 0; i < rule.concerns.size(); ++i) {
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j)
            seen = seen || rule.concerns[j] == rule.concerns[i];
        if (!seen)
            visit(rule.concerns[i]);
    }
}

} // namespace garno7
