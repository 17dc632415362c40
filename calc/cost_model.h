#pragma once

// What a pile costs, as a contractor prices it: drilling per metre (more
// for a wider hole), the concrete with its overbreak, the bars and the
// stirrups by the kilogram placed, and a fixed cost per pile. Dimensionar
// ranks its proposals by it. Standard library only; texts are UTF-8.
//
// The defaults are public unit prices (SINAPI, national average, base
// August 2024, as listed by a public index of its compositions); every one
// is the user's to change, and the report and the README say where each
// comes from.

#include <string_view>

namespace garno7 {

struct CostModel {
    // R$/m of hole at the reference diameter, and that diameter: drilling
    // scales with the area excavated, (Be / reference)².
    double drillingPerMetre = 47.74;
    double drillingReferenceDiameter = 32; // cm
    double concretePerCubicMetre = 398.02; // R$/m³
    double overbreak = 10;                 // % more concrete than the shaft's volume
    double barsPerKilogram = 8.67;         // R$/kg placed
    double stirrupsPerKilogram = 17.17;    // R$/kg placed
    double fixedPerPile = 0;               // R$ per pile

    friend bool operator==(const CostModel &, const CostModel &) = default;
};

// Where each default comes from, for the README and the report.
inline constexpr std::string_view kCostModelSource =
    "SINAPI, custo médio nacional, base agosto de 2024: perfuração pelo custo por metro da composição 101180 "
    "(estaca Strauss, diâmetro de 32 cm, R$ 139,97/m) sem o seu concreto e o seu aço (R$ 47,74/m), escalado pela "
    "área escavada (regra do programa); concreto fck 20 MPa, composição 94970 (R$ 398,02/m³), com 10 % de "
    "sobreconsumo (regra do programa); montagem de armadura de estacas, composições 95578 (barras, ø 12,5 mm, "
    "R$ 8,67/kg) e 95583 (estribos, ø 5 mm, R$ 17,17/kg).";

struct PileCost {
    double drilling = 0; // R$
    double concrete = 0; // R$
    double bars = 0;     // R$
    double stirrups = 0; // R$
    double fixed = 0;    // R$
    double total() const { return drilling + concrete + bars + stirrups + fixed; }
};

// The cost of a pile Be × De (cm) with `concreteVolume` m³ of shaft and
// the masses of its bars and stirrups (kg).
PileCost pileCost(const CostModel &model, double Be, double De, double concreteVolume, double barsMass,
                  double stirrupsMass);

} // namespace garno7
