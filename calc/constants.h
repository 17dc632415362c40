#pragma once

// Every number the formulas use, with where it comes from. The steps, the
// checks and the materials name these rows; the report's table of constants
// is this table, and where each constant enters is found by reading the
// formulas. Standard library only; texts are UTF-8 Portuguese.

#include "calc/sources.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace garno7 {

// clang-format off
enum class Constant : std::uint8_t {
    // Geometry and units.
    Pi, PiExact, Zero, Two, Four, One, MillimetresPerCentimetre, HalfDiameterMillimetres, SquareCentimetresPerSquareMetre,
    KilonewtonCentimetresPerMetre, MegapascalsPerKilonewtonPerSquareCentimetre, Percent, CubicCentimetresPerCubicMetre,
    CentimetresPerMetre,
    // The soil and the pile's capacity.
    CohesionPerBlow, ShaftAdhesion, TipBearingFactor, SmallPileTipFactor, TipFactor, SmallPileDiameter, SafetyFactor,
    // The section's design.
    AccidentalEccentricity, EccentricityFactor, ConcreteShare, ProgramMinimumSteel, StirrupSpacingInBars,
    TensileStrengthFactor, CharacteristicTensileFactor, BondFactor, AnchorageDivisor,
    // The checks' limits.
    MaximumSteelRatio, MinimumSteelForForce, MinimumSteelRatio, MinimumBarCount, MinimumBarDiameter,
    BarDiameterFraction, MinimumClearSpacing, MaximumAxisSpacing, MinimumStirrupDiameter, StirrupToBarFraction,
    MaximumStirrupSpacing,
    // The material summary.
    SteelMassPerSquareMillimetre,
    // The pile rules.
    DeepFoundationLength, DeepFoundationSlenderness, TipShareFactor, MinimumEccentricity, MinimumEccentricityRatio,
    AggregateSpacingFactor,
};
// clang-format on

inline constexpr std::size_t kConstantCount = 48;

struct ConstantInfo {
    Constant id;
    double value;
    std::string_view unit;    // of the value as a limit is printed ("mm", "%"); empty for a pure number
    std::string_view meaning; // one sentence for the report's table; empty for geometry, which needs none
    Source source;
};

// clang-format off
inline constexpr std::array<ConstantInfo, kConstantCount> kConstants{{
    {Constant::Pi, 3.1416, "", "π arredondado a quatro casas decimais, como o programa calcula.", {Document::Program}},
    {Constant::PiExact, std::numbers::pi, "", "", {Document::Conversion}},
    {Constant::Zero, 0, "", "", {Document::Conversion}},
    {Constant::Two, 2, "", "", {Document::Conversion}},
    {Constant::Four, 4, "", "", {Document::Conversion}},
    {Constant::One, 1, "", "", {Document::Conversion}},
    {Constant::MillimetresPerCentimetre, 10, "", "Passa mm a cm (1 cm = 10 mm).", {Document::Conversion}},
    {Constant::HalfDiameterMillimetres, 20, "", "Meio diâmetro em mm passado a cm: ø/2/10 = ø/20.", {Document::Conversion}},
    {Constant::SquareCentimetresPerSquareMetre, 10000, "", "Passa cm² × kPa a kN (1 m² = 10000 cm²).", {Document::Conversion}},
    {Constant::KilonewtonCentimetresPerMetre, 100, "", "Passa kN·m a kN·cm.", {Document::Conversion}},
    {Constant::MegapascalsPerKilonewtonPerSquareCentimetre, 10, "", "Passa MPa a kN/cm² (1 kN/cm² = 10 MPa).", {Document::Conversion}},
    {Constant::Percent, 100, "", "Passa uma razão a porcentagem.", {Document::Conversion}},
    {Constant::CubicCentimetresPerCubicMetre, 1e6, "", "Passa cm³ a m³.", {Document::Conversion}},
    {Constant::CentimetresPerMetre, 100, "", "Passa cm a m.", {Document::Conversion}},

    {Constant::CohesionPerBlow, 97.6, "",
     "Com α dá a coesão, em kPa, a partir do N SPT (c = 97,6 N/α); constante do método do programa.",
     {Document::NavfacDM7}},
    {Constant::ShaftAdhesion, 0.45, "",
     "Fator de adesão para estacas escavadas em argila rija: a adesão no fuste é 0,45 da coesão.",
     {Document::Skempton1959}},
    {Constant::TipBearingFactor, 9, "",
     "Fator de capacidade de carga Nc = 9 da ponta de fundações profundas em argila.", {Document::Skempton1959}},
    {Constant::SmallPileTipFactor, 0.8, "",
     "Fator de redução da resistência de ponta de estacas escavadas para Be abaixo de 1; constante do método do "
     "programa.", {Document::Skempton1959}},
    {Constant::TipFactor, 0.74, "",
     "Fator de redução da resistência de ponta de estacas escavadas; constante do método do programa.",
     {Document::Skempton1959}},
    {Constant::SmallPileDiameter, 1, "cm",
     "O programa compara Be, em centímetros, com 1: toda estaca de 1 cm ou mais recebe ω = 0,74.",
     {Document::Program}},
    {Constant::SafetyFactor, 2, "", "Fator de segurança global da carga admissível.", {Document::NBR6122_2022}},

    {Constant::AccidentalEccentricity, 2, "cm",
     "Excentricidade somada à do momento; corresponde à excentricidade acidental mínima de 2 cm da antiga NB-1.",
     {Document::NBR6118_1980}},
    {Constant::EccentricityFactor, 4, "", "Majora a carga de cálculo pela excentricidade; constante do programa.",
     {Document::Program}},
    {Constant::ConcreteShare, 0.8, "",
     "Parcela da seção de concreto que resiste à compressão; constante do programa.", {Document::Program}},
    {Constant::ProgramMinimumSteel, 0.8, "%",
     "Armadura longitudinal mínima do programa; corresponde ao mínimo de 0,8 % da seção de pilares da antiga "
     "NB-1.", {Document::NBR6118_1980}},
    {Constant::StirrupSpacingInBars, 12, "",
     "Espaçamento máximo dos estribos, 12 øl para aço CA-50.", {Document::NBR6118_2023, "18.4.3", false}},
    {Constant::TensileStrengthFactor, 0.3, "", "Resistência média à tração, 0,3 fck^(2/3).",
     {Document::NBR6118_2023, "8.2.5", false}},
    {Constant::CharacteristicTensileFactor, 0.7, "", "Resistência característica inferior à tração, 0,7 fctm.",
     {Document::NBR6118_2023, "8.2.5", false}},
    {Constant::BondFactor, 2.25, "",
     "η1 = 2,25 para barras nervuradas, com η2 = 1 (boa aderência) e η3 = 1 (ø < 32 mm).",
     {Document::NBR6118_2023, "9.3.2.1", false}},
    {Constant::AnchorageDivisor, 40, "",
     "lb = (ø/4)·(fyd/fbd), com ø em mm e lb em cm: 4 × 10 = 40.", {Document::NBR6118_2023, "9.4.2.4", false}},

    {Constant::MaximumSteelRatio, 8, "%", "Taxa máxima de armadura longitudinal da seção.",
     {Document::NBR6118_2023, "17.3.5.3.2", false}},
    {Constant::MinimumSteelForForce, 0.15, "", "Armadura longitudinal mínima pela força normal, 0,15 Nd/fyd.",
     {Document::NBR6118_2023, "17.3.5.3.1", false}},
    {Constant::MinimumSteelRatio, 0.4, "%", "Armadura longitudinal mínima pela seção, 0,4 % de Ap.",
     {Document::NBR6118_2023, "17.3.5.3.1", false}},
    {Constant::MinimumBarCount, 6, "", "Número mínimo de barras longitudinais de uma seção circular.",
     {Document::NBR6118_2023, "18.4.2.2", false}},
    {Constant::MinimumBarDiameter, 10, "mm", "Diâmetro mínimo das barras longitudinais.",
     {Document::NBR6118_2023, "18.4.2.1", false}},
    {Constant::BarDiameterFraction, 8, "", "O diâmetro das barras não passa de 1/8 da menor dimensão da seção.",
     {Document::NBR6118_2023, "18.4.2.1", false}},
    {Constant::MinimumClearSpacing, 20, "mm", "Espaço livre mínimo entre barras longitudinais.",
     {Document::NBR6118_2023, "18.4.2.2", false}},
    {Constant::MaximumAxisSpacing, 40, "cm", "Distância máxima entre eixos de barras longitudinais.",
     {Document::NBR6118_2023, "18.4.2.2", false}},
    {Constant::MinimumStirrupDiameter, 5, "mm", "Diâmetro mínimo dos estribos.", {Document::NBR6118_2023, "18.4.3", false}},
    {Constant::StirrupToBarFraction, 4, "", "O diâmetro dos estribos é ao menos 1/4 do das barras longitudinais.",
     {Document::NBR6118_2023, "18.4.3", false}},
    {Constant::MaximumStirrupSpacing, 20, "cm", "Espaçamento máximo dos estribos.", {Document::NBR6118_2023, "18.4.3", false}},
    {Constant::SteelMassPerSquareMillimetre, 0.00617, "",
     "Massa por metro, em kg/m, de uma seção circular de aço de ø mm a 7850 kg/m³ (0,00617 ø²), para um diâmetro "
     "fora da tabela de massas nominais.", {Document::Program}},

    {Constant::DeepFoundationLength, 300, "cm",
     "Uma fundação profunda tem a ponta a pelo menos 3 m de profundidade.", {Document::NBR6122_2022, "3", false}},
    {Constant::DeepFoundationSlenderness, 8, "",
     "Uma fundação profunda tem a ponta a mais de oito vezes a sua menor dimensão em planta; abaixo disso a "
     "norma pede que a denominação seja justificada, o que o programa não faz.",
     {Document::NBR6122_2022, "3", false}},
    {Constant::TipShareFactor, 1.25, "",
     "Em estacas escavadas sem limpeza garantida da ponta, a carga admissível não passa de 1,25 vez a resistência "
     "lateral na ruptura: a ponta leva no máximo 20 % dela.", {Document::NBR6122_2022, "8.2.1.2", false}},
    {Constant::MinimumEccentricity, 1.5, "cm", "Momento mínimo de primeira ordem: M1d,mín = Pd (1,5 + 0,03 h), em cm; Pd é a força normal de cálculo, o Nd da norma.",
     {Document::NBR6118_2023, "11.3.3.4.3", false}},
    {Constant::MinimumEccentricityRatio, 0.03, "", "Parcela do momento mínimo proporcional à dimensão h da seção.",
     {Document::NBR6118_2023, "11.3.3.4.3", false}},
    {Constant::AggregateSpacingFactor, 1.2, "",
     "O espaço livre entre barras longitudinais é ao menos 1,2 vez a dimensão máxima do agregado.",
     {Document::NBR6118_2023, "18.4.2.2", false}},
}};
// clang-format on

constexpr const ConstantInfo &constantInfo(Constant constant)
{
    return kConstants[static_cast<std::size_t>(constant)];
}

namespace detail {
constexpr bool constantsInOrder()
{
    for (std::size_t i = 0; i < kConstants.size(); ++i)
        if (static_cast<std::size_t>(kConstants[i].id) != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::constantsInOrder(), "one row per constant, in Constant order");

} // namespace garno7
