#include "calc/design_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace garno7 {
namespace {

// The texts of one check, apart from its numbers.
struct CheckText {
    CheckId id;
    CheckGroup group;
    std::string_view name;
    std::string_view failedName;
    std::string_view description;
    std::string_view source;
};

// clang-format off
constexpr std::array<CheckText, kCheckCount> kTexts{{
    {CheckId::AllowableLoad, CheckGroup::Capacity, "Pa ≥ P", "Pa < P",
     "A carga admissível da estaca, com fator de segurança global 2, deve ser pelo menos a carga axial.",
     "ABNT NBR 6122:2022"},
    {CheckId::AnchorageInBlock, CheckGroup::Detailing, "Hb ≥ Deb + lb + cob", "Hb < Deb + lb + cob",
     "A altura do bloco deve comportar a penetração da estaca, a ancoragem das barras e o cobrimento.",
     "ABNT NBR 6118:2014"},
    {CheckId::SteelPlaced, CheckGroup::Reinforcement, "Nl·Abar ≥ As", "Nl·Abar < As",
     "As barras longitudinais adotadas devem somar pelo menos a área de aço calculada.",
     "Dimensionamento do próprio programa"},
    {CheckId::MaximumSteelRatio, CheckGroup::Reinforcement, "Nl·Abar/Ap ≤ 8 %", "Nl·Abar/Ap > 8 %",
     "A área das barras longitudinais não deve passar de 8 % da área da seção da estaca.",
     "ABNT NBR 6118:2014, 17.3.5.3.2"},
    {CheckId::MinimumSteel, CheckGroup::Reinforcement,
     "Nl·Abar ≥ máx(0,15 Nd/fyd; 0,4 % Ap)", "Nl·Abar < máx(0,15 Nd/fyd; 0,4 % Ap)",
     "A área das barras longitudinais deve ser pelo menos 0,15 Nd/fyd e pelo menos 0,4 % da área da seção.",
     "ABNT NBR 6118:2014, 17.3.5.3.1"},
    {CheckId::MinimumBarCount, CheckGroup::Detailing, "Nl ≥ 6", "Nl < 6",
     "Uma seção circular deve ter pelo menos seis barras longitudinais ao longo do perímetro.",
     "ABNT NBR 6118:2014, 18.4.2.1"},
    {CheckId::MinimumBarDiameter, CheckGroup::Detailing, "øl ≥ 10 mm", "øl < 10 mm",
     "As barras longitudinais devem ter diâmetro de pelo menos 10 mm.",
     "ABNT NBR 6118:2014, 18.4.2.1"},
    {CheckId::MaximumBarDiameter, CheckGroup::Detailing, "øl ≤ Be/8", "øl > Be/8",
     "O diâmetro das barras longitudinais não deve passar de um oitavo do diâmetro da estaca.",
     "ABNT NBR 6118:2014, 18.4.2.1"},
    {CheckId::ClearSpacingOf20mm, CheckGroup::Detailing, "s,livre ≥ 20 mm", "s,livre < 20 mm",
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos 20 mm.",
     "ABNT NBR 6118:2014, 18.4.2.2"},
    {CheckId::ClearSpacingOfOneBar, CheckGroup::Detailing, "s,livre ≥ øl", "s,livre < øl",
     "O espaço livre entre barras vizinhas, medido na corda entre elas, deve ser de pelo menos um diâmetro da barra.",
     "ABNT NBR 6118:2014, 18.4.2.2"},
    {CheckId::AxisSpacingOf40cm, CheckGroup::Detailing, "s,eixos ≤ 40 cm", "s,eixos > 40 cm",
     "A distância entre os eixos de barras vizinhas, medida na corda entre elas, não deve passar de 40 cm.",
     "ABNT NBR 6118:2014, 18.4.2.2"},
    {CheckId::StirrupDiameterOf5mm, CheckGroup::Detailing, "øt ≥ 5 mm", "øt < 5 mm",
     "Os estribos devem ter diâmetro de pelo menos 5 mm.",
     "ABNT NBR 6118:2014, 18.4.3"},
    {CheckId::StirrupDiameterOfQuarterBar, CheckGroup::Detailing, "øt ≥ øl/4", "øt < øl/4",
     "O diâmetro dos estribos deve ser pelo menos um quarto do diâmetro das barras longitudinais.",
     "ABNT NBR 6118:2014, 18.4.3"},
    {CheckId::StirrupSpacingOf20cm, CheckGroup::Detailing, "st ≤ 20 cm", "st > 20 cm",
     "O espaçamento dos estribos não deve passar de 20 cm.",
     "ABNT NBR 6118:2014, 18.4.3"},
    {CheckId::StirrupSpacingOfSection, CheckGroup::Detailing, "st ≤ Be", "st > Be",
     "O espaçamento dos estribos não deve passar do diâmetro da estaca.",
     "ABNT NBR 6118:2014, 18.4.3"},
    {CheckId::StirrupSpacingOfBars, CheckGroup::Detailing, "st ≤ 12 øl", "st > 12 øl",
     "O espaçamento dos estribos não deve passar de 12 diâmetros da barra longitudinal (aço CA-50).",
     "ABNT NBR 6118:2014, 18.4.3"},
}};
// clang-format on

// CA-25 bars, whose stirrups may stand 24 bar diameters apart instead of 12.
constexpr CheckText kStirrupSpacingOfBarsCA25{
    CheckId::StirrupSpacingOfBars,
    CheckGroup::Detailing,
    "st ≤ 24 øl",
    "st > 24 øl",
    "O espaçamento dos estribos não deve passar de 24 diâmetros da barra longitudinal (aço CA-25).",
    "ABNT NBR 6118:2014, 18.4.3"};

constexpr bool textsInCheckIdOrder()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i)
            return false;
    return true;
}
static_assert(textsInCheckIdOrder(), "one text per check, in CheckId order");

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

DesignCheck withText(const CheckText &text)
{
    DesignCheck check;
    check.id = text.id;
    check.group = text.group;
    check.name = text.name;
    check.failedName = text.failedName;
    check.description = text.description;
    check.source = text.source;
    return check;
}

DesignCheck judged(const CheckText &text, CheckedValue demand, CheckedValue capacity, std::vector<Quantity> concerns,
                   std::vector<CheckedTerm> terms = {})
{
    DesignCheck check = withText(text);
    check.demand = demand;
    check.capacity = capacity;
    check.status = meetsCapacity(demand.value, capacity.value) ? CheckStatus::Meets : CheckStatus::Fails;
    check.concerns = std::move(concerns);
    check.terms = std::move(terms);
    return check;
}

DesignCheck notChecked(const CheckText &text, std::string_view reason, CheckedValue demand, CheckedValue capacity,
                       std::vector<Quantity> concerns, std::vector<CheckedTerm> terms = {})
{
    DesignCheck check = withText(text);
    check.demand = demand;
    check.capacity = capacity;
    check.status = CheckStatus::NotChecked;
    check.notCheckedReason = reason;
    check.concerns = std::move(concerns);
    check.terms = std::move(terms);
    return check;
}

const CheckText &textOf(CheckId id)
{
    return kTexts[static_cast<std::size_t>(id)];
}

} // namespace

bool meetsCapacity(double demand, double capacity)
{
    constexpr double kRelativeTolerance = 1e-9;
    return demand <= capacity + kRelativeTolerance * std::max(std::fabs(demand), std::fabs(capacity));
}

std::vector<DesignCheck> checkDesign(const PileInputs &in, const FixedParameters &fixed, const PileDesign &design,
                                     const BlockHeight &block)
{
    const PileResults &res = design.results;
    const IntermediateValues &mid = design.intermediate;
    using enum Quantity;

    const int barCount = res.Nl;
    const double steelPlaced = barCount * mid.Abar; // cm²
    // Nd in kN over fyd / 10 in kN/cm² gives cm².
    const double steelForTheForce = 0.15 * mid.Nd / (mid.fyd / 10);
    const double steelForTheSection = 0.004 * res.Ap;

    std::vector<DesignCheck> checks;
    checks.reserve(kCheckCount);

    checks.push_back(judged(textOf(CheckId::AllowableLoad), {in.P, "kN"}, {res.Pa, "kN"}, {P, Pa, Be, De}));

    {
        // The bars must be anchored over the length worked out, not the
        // length rounded to a whole centimetre for the drawing.
        const CheckText &text = textOf(CheckId::AnchorageInBlock);
        const std::vector<Quantity> concerns{Hb, Deb, lb, cob};
        const double needed = block.Deb ? *block.Deb + mid.unroundedLb + in.cob : kNotANumber;
        std::vector<CheckedTerm> terms{
            {"Deb", {block.Deb.value_or(kNotANumber), "cm"}}, {"lb", {mid.unroundedLb, "cm"}}, {"cob", {in.cob, "cm"}}};
        if (block.Hb && block.Deb)
            checks.push_back(judged(text, {needed, "cm"}, {*block.Hb, "cm"}, concerns, std::move(terms)));
        else
            checks.push_back(notChecked(text, kNotInformed, {needed, "cm"}, {block.Hb.value_or(kNotANumber), "cm"},
                                        concerns, std::move(terms)));
    }

    checks.push_back(judged(textOf(CheckId::SteelPlaced), {res.As, "cm²"}, {steelPlaced, "cm²"}, {As, Nl, Fil},
                            {{"Nl", {static_cast<double>(barCount), ""}}, {"Abar", {mid.Abar, "cm²"}}}));

    checks.push_back(judged(textOf(CheckId::MaximumSteelRatio), {100 * steelPlaced / res.Ap, "%"}, {8, "%"},
                            {Nl, Fil, Ap, Be}, {{"Nl·Abar", {steelPlaced, "cm²"}}, {"Ap", {res.Ap, "cm²"}}}));

    checks.push_back(judged(textOf(CheckId::MinimumSteel), {std::max(steelForTheForce, steelForTheSection), "cm²"},
                            {steelPlaced, "cm²"}, {Nl, Fil, P, Ap},
                            {{"0,15 Nd/fyd", {steelForTheForce, "cm²"}}, {"0,4 % Ap", {steelForTheSection, "cm²"}}}));

    checks.push_back(judged(textOf(CheckId::MinimumBarCount), {6, ""}, {static_cast<double>(barCount), ""}, {Nl, Fil}));
    checks.push_back(judged(textOf(CheckId::MinimumBarDiameter), {10, "mm"}, {in.Fil, "mm"}, {Fil}));
    // Be is in cm, øl in mm: an eighth of Be in mm is Be × 10 / 8.
    checks.push_back(judged(textOf(CheckId::MaximumBarDiameter), {in.Fil, "mm"}, {in.Be * 10 / 8, "mm"}, {Fil, Be},
                            {{"Be", {in.Be, "cm"}}}));

    {
        // The bars stand equally spaced on the circle of radius r, so
        // neighbours are a chord apart, not the arc C / Nl.
        const std::vector<Quantity> concerns{Nl, sl, Fil};
        if (barCount >= 2) {
            const double axisSpacing = 2 * mid.r * std::sin(std::numbers::pi / barCount); // cm
            const double clearSpacing = axisSpacing * 10 - in.Fil;                        // mm
            const std::vector<CheckedTerm> terms{{"r", {mid.r, "cm"}},
                                                 {"Nl", {static_cast<double>(barCount), ""}},
                                                 {"s,eixos = 2 r sen(π/Nl)", {axisSpacing, "cm"}}};
            checks.push_back(
                judged(textOf(CheckId::ClearSpacingOf20mm), {20, "mm"}, {clearSpacing, "mm"}, concerns, terms));
            checks.push_back(
                judged(textOf(CheckId::ClearSpacingOfOneBar), {in.Fil, "mm"}, {clearSpacing, "mm"}, concerns, terms));
            checks.push_back(
                judged(textOf(CheckId::AxisSpacingOf40cm), {axisSpacing, "cm"}, {40, "cm"}, concerns, terms));
        } else {
            checks.push_back(notChecked(textOf(CheckId::ClearSpacingOf20mm), kNotApplicable, {20, "mm"},
                                        {kNotANumber, "mm"}, concerns));
            checks.push_back(notChecked(textOf(CheckId::ClearSpacingOfOneBar), kNotApplicable, {in.Fil, "mm"},
                                        {kNotANumber, "mm"}, concerns));
            checks.push_back(notChecked(textOf(CheckId::AxisSpacingOf40cm), kNotApplicable, {kNotANumber, "cm"},
                                        {40, "cm"}, concerns));
        }
    }

    checks.push_back(judged(textOf(CheckId::StirrupDiameterOf5mm), {5, "mm"}, {in.Fit, "mm"}, {Fit}));
    checks.push_back(judged(textOf(CheckId::StirrupDiameterOfQuarterBar), {in.Fil / 4, "mm"}, {in.Fit, "mm"},
                            {Fit, Fil}, {{"øl", {in.Fil, "mm"}}}));

    // Stirrups are placed at the whole centimetres of st (Nt is counted from
    // it), so the spacing checked is the one built.
    const double stirrupSpacing = res.st;
    checks.push_back(judged(textOf(CheckId::StirrupSpacingOf20cm), {stirrupSpacing, "cm"}, {20, "cm"}, {st, Fil}));
    checks.push_back(judged(textOf(CheckId::StirrupSpacingOfSection), {stirrupSpacing, "cm"}, {in.Be, "cm"}, {st, Be}));
    {
        // CA-25 (fyk 250 MPa) allows 24 bar diameters; any stronger steel is
        // held to the 12 of CA-50.
        const bool mildSteel = fixed.fyk <= 250;
        const CheckText &text = mildSteel ? kStirrupSpacingOfBarsCA25 : textOf(CheckId::StirrupSpacingOfBars);
        const double diameters = mildSteel ? 24 : 12;
        checks.push_back(
            judged(text, {stirrupSpacing, "cm"}, {diameters * in.Fil / 10, "cm"}, {st, Fil}, {{"øl", {in.Fil, "mm"}}}));
    }
    return checks;
}

} // namespace garno7
