#pragma once

// The steps of the calculation, in order, one row each: the quantity it
// gives, its formula, and how a whole-number result is taken from it.
// calculate() evaluates these rows; the report prints them; a failed step
// blames the typed inputs its formula reaches. Standard library only.

#include "calc/formula.h"
#include "calc/quantities.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace garno7 {

enum class Rounding : std::uint8_t {
    None,    // the formula's value is the result
    Nearest, // inteiro(x): the nearest whole number, halves to the even neighbour
};

struct CalculationStep {
    int number;
    Quantity result;
    Formula formula;
    std::string_view title; // as the report heads the step
    Rounding rounding = Rounding::None;
    // For a whole-number result: the quantity that keeps the value before
    // rounding, for a reader who checks it.
    std::optional<Quantity> unrounded = std::nullopt;
};

// The geotechnical chain is steps 1 to 8, the structural chain the rest.
inline constexpr int kLastGeotechnicalStep = 8;
inline constexpr std::size_t kStepCount = 28;

namespace steps {
using enum Quantity;
using K = Constant;

// clang-format off
inline constexpr std::array<CalculationStep, kStepCount> kSteps{{
    {1, Af, k(K::Pi) * q(Be) * q(De), "Área lateral do fuste"},
    {2, Ap, k(K::Pi) * squared(q(Be)) / k(K::Four), "Área da ponta"},
    {3, cf, k(K::CohesionPerBlow) * q(Nf) / q(Alfaf), "Coesão no fuste, a partir do N SPT (relação do NAVFAC DM-7)"},
    {4, cp, k(K::CohesionPerBlow) * q(Np) / q(Alfap), "Coesão na ponta, pela mesma relação"},
    {5, Pf, q(Af) * k(K::ShaftAdhesion) * q(cf) / k(K::SquareCentimetresPerSquareMetre),
     "Carga última do fuste (adesão 0,45; a divisão por 10000 passa cm² a m²)"},
    {6, omega, whenBelow(q(Be), k(K::SmallPileDiameter), k(K::SmallPileTipFactor), k(K::TipFactor)),
     "Fator de redução da resistência de ponta (Be em cm, comparado com 1)"},
    {7, Pp, q(Ap) * k(K::TipBearingFactor) * q(omega) * q(cp) / k(K::SquareCentimetresPerSquareMetre),
     "Carga última da ponta (fator de capacidade de carga 9)"},
    {8, Pa, (q(Pf) + q(Pp)) / k(K::SafetyFactor), "Carga admissível (fator de segurança global 2)"},

    {9, Pd, q(Gamaf) * q(P), "Carga de cálculo"},
    {10, fcd, q(fck) / q(Gamac) / k(K::MegapascalsPerKilonewtonPerSquareCentimetre),
     "Resistência de cálculo do concreto à compressão, em kN/cm²"},
    {11, e, k(K::AccidentalEccentricity) + k(K::KilonewtonCentimetresPerMetre) * q(M) / q(P),
     "Excentricidade: o momento em kN·cm sobre a carga, mais 2 cm"},
    {12, Nd, q(Pd) * (k(K::One) + k(K::EccentricityFactor) * q(e) / q(Be)), "Força normal equivalente de cálculo"},
    {13, fyd, q(fyk) / q(Gamas), "Resistência de cálculo do aço"},
    // Nd in kN, Ap in cm² and fcd in kN/cm², so the concrete takes 0,8 Ap fcd kN; fyd is in MPa, and dividing by
    // it and multiplying by 10 divides by fyd / 10 in kN/cm², leaving the steel area in cm².
    {14, AsCalc, (q(Nd) - k(K::ConcreteShare) * q(Ap) * q(fcd)) / q(fyd) *
                     k(K::MegapascalsPerKilonewtonPerSquareCentimetre),
     "Armadura longitudinal calculada (Nd em kN, fcd em kN/cm², fyd em MPa)"},
    {15, AsMin, k(K::ProgramMinimumSteel) * q(Ap) / k(K::Percent),
     "Armadura longitudinal mínima do programa (0,8 % de Ap)"},
    {16, As, maximum(q(AsCalc), q(AsMin)), "Armadura longitudinal adotada: a maior das duas"},
    {17, Abar, squared(q(Fil) / k(K::MillimetresPerCentimetre)) * k(K::Pi) / k(K::Four),
     "Área de uma barra longitudinal"},
    {18, Nl, q(As) / q(Abar), "Número de barras longitudinais", Rounding::Nearest, NlCalc},
    {19, r, q(Be) / k(K::Two) - q(cob) - q(Fit) / k(K::MillimetresPerCentimetre) -
                q(Fil) / k(K::HalfDiameterMillimetres),
     "Raio do círculo dos centros das barras"},
    {20, C, k(K::Pi) * k(K::Two) * q(r), "Perímetro desse círculo"},
    {21, sl, q(C) / q(Nl), "Espaçamento das barras longitudinais, entre eixos, medido no perímetro",
     Rounding::Nearest, slCalc},
    {22, st, k(K::StirrupSpacingInBars) * q(Fil) / k(K::MillimetresPerCentimetre),
     "Espaçamento dos estribos (12 diâmetros da barra longitudinal)", Rounding::Nearest, stCalc},
    {23, Nt, (q(De) - k(K::Two) * q(cob)) / q(st) + k(K::One), "Número de estribos", Rounding::Nearest, NtCalc},
    {24, fctm, k(K::TensileStrengthFactor) * toTwoThirds(q(fck)), "Resistência média do concreto à tração"},
    {25, fctk, k(K::CharacteristicTensileFactor) * q(fctm), "Resistência característica inferior do concreto à tração"},
    {26, fctd, q(fctk) / q(Gamac), "Resistência de cálculo do concreto à tração"},
    {27, fbd, k(K::BondFactor) * q(fctd), "Resistência de aderência de cálculo (barras nervuradas, η1 = 2,25)"},
    {28, lb, q(Fil) * q(fyd) / k(K::AnchorageDivisor) / q(fbd),
     "Comprimento de ancoragem das barras no bloco (øl em mm, lb em cm)", Rounding::Nearest, lbCalc},
}};
// clang-format on

// Every step numbered in order, every formula well formed, and each quantity
// it reads typed, fixed, or given by an earlier step.
constexpr bool stepsAreConsistent()
{
    std::array<bool, kQuantityCount> known{};
    for (const QuantityInfo &row : kQuantities)
        known[indexOf(row.id)] = row.role == Role::Input || row.role == Role::Fixed;
    int number = 0;
    for (const CalculationStep &step : kSteps) {
        if (step.number != ++number || !step.formula.wellFormed())
            return false;
        bool ready = true;
        forEachQuantity(step.formula, [&](Quantity quantity) { ready = ready && known[indexOf(quantity)]; });
        if (!ready || (step.rounding != Rounding::None) != step.unrounded.has_value())
            return false;
        known[indexOf(step.result)] = true;
        if (step.unrounded)
            known[indexOf(*step.unrounded)] = true;
    }
    return true;
}
static_assert(stepsAreConsistent(), "steps in order, each reading only what is known before it");
} // namespace steps

using steps::kSteps;

// The step numbered `number`; nothing for a number that is no step.
const CalculationStep *findStep(int number);

// The step that gives `quantity`, itself or before rounding; nothing for a
// quantity no step gives.
const CalculationStep *stepGiving(Quantity quantity);

} // namespace garno7
