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
    AllowableLoad,               // Pa ≥ P, Pa the adopted method's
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
    DeepFoundationLength,        // De ≥ 300 cm
    DeepFoundationSlenderness,   // De ≥ 8 Be
    TipShare,                    // P ≤ 1,25 Pf
    Bending,                     // Md ≤ MRd
    ClearSpacingOfAggregate,     // slivre ≥ 1,2 dmáx
    CoverOfClass,                // cob ≥ cmín
};

inline constexpr std::size_t kCheckCount = 22;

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
    TipNotCleaned, // the tip's share of a bored pile, unless the criteria assure the tip's cleaning
};

// Why a check was not made.
enum class NotMadeReason : std::uint8_t {
    None,          // it was made
    NotInformed,   // a figure it needs was not given (Hb, Deb)
    NotApplicable, // the rule does not apply (spacing between bars with a single bar)
    ByCriteria,    // the project's criteria lift the rule (the tip's cleaning assured)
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
    // Whether the pile's length decides it (a longer pile meets it), so
    // that the design search finds the length before the bars.
    bool decidedByLength = false;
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
inline constexpr std::array<CheckFigure, 17> kCheckFigures{{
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
    {SlendernessLength, k(K::DeepFoundationSlenderness) * q(Be)},
    // Pf of the method the criteria adopt with a boring log: Skempton's Pf without one.
    {TipShareLimit, k(K::TipShareFactor) * q(PfAdopted)},
    {AggregateSpacing, k(K::AggregateSpacingFactor) * q(AggregateSize)},
    // P in kN over Ap in cm² is kN/cm²; × 10 gives MPa.
    {MeanStress, q(P) / q(Ap) * k(K::MegapascalsPerKilonewtonPerSquareCentimetre), "P em kN, Ap em cm², σm em MPa."},
    // The minimum first-order moment, h = Be in cm, from kN·cm to kN·m.
    {M1dMin, q(Pd) * (k(K::MinimumEccentricity) + k(K::MinimumEccentricityRatio) * q(Be)) /
                 k(K::KilonewtonCentimetresPerMetre), "Be em cm; M1d,mín em kN·m."},
    {Md, maximum(q(Gamaf) * absolute(q(M)), q(M1dMin))},
}};

inline constexpr std::array<CheckRule, kCheckCount> kCheckRules{{
    {CheckId::AllowableLoad, CheckGroup::Capacity, "Pa ≥ P", q(PaAdopted), Relation::AtLeast, q(P),
     "A carga admissível da estaca, com fator de segurança global 2 sobre a carga última, deve ser pelo menos a "
     "carga axial; com uma sondagem, a carga admissível do método que os critérios do projeto adotam.",
     {Document::NBR6122_2022, "6.2", false}, {P, Pa, Be, De}, Applicability::Always,
     true},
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
     {Document::NBR6118_2023, "17.3.5.3.2", false}, {Nl, Fil, Ap, Be}},
    {CheckId::MinimumSteel, CheckGroup::Reinforcement, "Nl·Abar ≥ máx(0,15 Nd/fyd; 0,4 % Ap)", q(AsPlaced),
     Relation::AtLeast, q(AsMinStandard),
     "A área das barras longitudinais deve ser pelo menos 0,15 Nd/fyd e pelo menos 0,4 % da área da seção.",
     {Document::NBR6118_2023, "17.3.5.3.1", false}, {Nl, Fil, P, Ap}},
    {CheckId::MinimumBarCount, CheckGroup::Detailing, "Nl ≥ 6", q(Nl), Relation::AtLeast, k(K::MinimumBarCount),
     "Uma seção circular deve ter pelo menos seis barras longitudinais ao longo do perímetro.",
     {Document::NBR6118_2023, "18.4.2.2", false}, {Nl, Fil, Nl, Nl}},
    {CheckId::MinimumBarDiameter, CheckGroup::Detailing, "øl ≥ 10 mm", q(Fil), Relation::AtLeast,
     k(K::MinimumBarDiameter), "As barras longitudinais devem ter diâmetro de pelo menos 10 mm.",
     {Document::NBR6118_2023, "18.4.2.1", false}, {Fil, Fil, Fil, Fil}},
    {CheckId::MaximumBarDiameter, CheckGroup::Detailing, "øl ≤ Be/8", q(Fil), Relation::AtMost,
     q(BarDiameterLimit),
     "O diâmetro das barras longitudinais não deve passar de um oitavo do diâmetro da estaca.",
     {Document::NBR6118_2023, "18.4.2.1", false}, {Fil, Be, Fil, Fil}},
    {CheckId::ClearSpacingOf20mm, CheckGroup::Detailing, "slivre ≥ 20 mm", q(ClearSpacing), Relation::AtLeast,
     k(K::MinimumClearSpacing),
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos 20 mm.",
     {Document::NBR6118_2023, "18.4.2.2", false}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::ClearSpacingOfOneBar, CheckGroup::Detailing, "slivre ≥ øl", q(ClearSpacing), Relation::AtLeast,
     q(Fil),
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos um diâmetro da "
     "barra.",
     {Document::NBR6118_2023, "18.4.2.2", false}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::AxisSpacingOf40cm, CheckGroup::Detailing, "seixos ≤ 40 cm", q(AxisSpacing), Relation::AtMost,
     k(K::MaximumAxisSpacing),
     "A distância entre os eixos de barras vizinhas, medida na corda entre elas, não deve passar de 40 cm.",
     {Document::NBR6118_2023, "18.4.2.2", false}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::StirrupDiameterOf5mm, CheckGroup::Detailing, "øt ≥ 5 mm", q(Fit), Relation::AtLeast,
     k(K::MinimumStirrupDiameter), "Os estribos devem ter diâmetro de pelo menos 5 mm.",
     {Document::NBR6118_2023, "18.4.3", false}, {Fit, Fit, Fit, Fit}},
    {CheckId::StirrupDiameterOfQuarterBar, CheckGroup::Detailing, "øt ≥ øl/4", q(Fit), Relation::AtLeast,
     q(StirrupDiameterLimit),
     "O diâmetro dos estribos deve ser pelo menos um quarto do diâmetro das barras longitudinais.",
     {Document::NBR6118_2023, "18.4.3", false}, {Fit, Fil, Fit, Fit}},
    {CheckId::StirrupSpacingOf20cm, CheckGroup::Detailing, "st ≤ 20 cm", q(st), Relation::AtMost,
     k(K::MaximumStirrupSpacing), "O espaçamento dos estribos não deve passar de 20 cm.",
     {Document::NBR6118_2023, "18.4.3", false}, {st, Fil, st, st}},
    {CheckId::StirrupSpacingOfSection, CheckGroup::Detailing, "st ≤ Be", q(st), Relation::AtMost, q(Be),
     "O espaçamento dos estribos não deve passar do diâmetro da estaca.",
     {Document::NBR6118_2023, "18.4.3", false}, {st, Be, st, st}},
    {CheckId::StirrupSpacingOfBars, CheckGroup::Detailing, "st ≤ 12 øl", q(st), Relation::AtMost,
     q(StirrupSpacingLimit),
     "O espaçamento dos estribos não deve passar de 12 diâmetros da barra longitudinal (aço CA-50).",
     {Document::NBR6118_2023, "18.4.3", false}, {st, Fil, st, st}},
    {CheckId::DeepFoundationLength, CheckGroup::Capacity, "De ≥ 300 cm", q(De), Relation::AtLeast,
     k(K::DeepFoundationLength),
     "Uma fundação profunda tem a ponta a pelo menos 3 m; o método de Skempton (Nc = 9) supõe uma estaca embutida "
     "no solo.",
     {Document::NBR6122_2022, "3", false}, {De, De, De, De}, Applicability::Always, true},
    {CheckId::DeepFoundationSlenderness, CheckGroup::Capacity, "De ≥ 8 Be", q(De), Relation::AtLeast,
     q(SlendernessLength),
     "Uma fundação profunda tem a ponta a mais de oito vezes o seu diâmetro; abaixo disso a norma pede que a "
     "denominação seja justificada, o que o programa não faz.",
     {Document::NBR6122_2022, "3", false}, {De, Be, De, De}, Applicability::Always, true},
    {CheckId::TipShare, CheckGroup::Capacity, "P ≤ 1,25 Pf", q(P), Relation::AtMost, q(TipShareLimit),
     "Numa estaca escavada sem limpeza garantida da ponta, a carga não passa de 1,25 vez a resistência lateral na "
     "ruptura: a ponta leva no máximo 20 % da carga admissível; com uma sondagem, a resistência lateral do método "
     "que os critérios do projeto adotam.",
     {Document::NBR6122_2022, "8.2.1.2", false}, {P, Pf, De, Be}, Applicability::TipNotCleaned, true},
    {CheckId::Bending, CheckGroup::Reinforcement, "Md ≤ MRd", q(Md), Relation::AtMost, q(MRd),
     "O momento de cálculo, ao menos o mínimo de primeira ordem, cabe no momento resistente da seção armada sob "
     "a força normal Pd (diagrama retangular de tensões no concreto a 0,9 × 0,85 fcd, porque o círculo se "
     "estreita para a borda comprimida; as barras onde estão).",
     {Document::NBR6118_2023, "17.2.2", false}, {M, Nl, Fil, Be}},
    {CheckId::ClearSpacingOfAggregate, CheckGroup::Detailing, "slivre ≥ 1,2 dmáx", q(ClearSpacing), Relation::AtLeast,
     q(AggregateSpacing),
     "O espaço livre entre barras vizinhas deve ser de pelo menos 1,2 vez a dimensão máxima do agregado, para o "
     "concreto passar entre elas.",
     {Document::NBR6118_2023, "18.4.2.2", false}, {Nl, sl, Fil, Nl}, Applicability::TwoOrMoreBars},
    {CheckId::CoverOfClass, CheckGroup::Detailing, "cob ≥ cmín", q(cob), Relation::AtLeast, q(CoverMinimum),
     "O cobrimento deve ser pelo menos o mínimo da classe de agressividade ambiental para um elemento em contato "
     "com o solo.",
     {Document::NBR6118_2023, "Tabela 7.2", false}, {cob, cob, cob, cob}},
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
