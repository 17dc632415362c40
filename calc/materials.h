#pragma once

// What one pile takes to build: the concrete of its shaft, its longitudinal
// bars and its stirrups, for a material summary and for ranking designs by
// concrete volume and steel mass.
//
//   PileInputs + PileDesign + BlockHeight -> materialQuantities()
//
// Lengths follow the calculation's own geometry:
// - concrete: the shaft of length De and section Ap; the head embedded in
//   the block (Deb) belongs to the block's concrete and is not counted;
// - a longitudinal bar runs from cob above the tip to the end of its
//   anchorage, Deb + lb above the block's underside (where the block-height
//   check ends it): De − cob + Deb + lb, with lb as worked out, before
//   rounding, as that check takes it; Deb counts as 0 when not given;
// - a stirrup is the circle of its axis, its outer face at the cover:
//   π (Be − 2 cob − øt/10), with π = 3.1416 as everywhere in the program.
// Laps, hooks, the stirrups' closing overlap and cutting waste are left out.
// Standard library only.

#include "calc/design_checks.h"
#include "calc/formula.h"
#include "calc/pile_design.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace garno7 {

struct LinearMass {
    double kgPerMetre = 0;
    bool nominal = false; // ABNT NBR 7480's nominal mass; else 0.00617·ø²
};

// The steel a diameter is bought in, by ABNT NBR 7480:2007: a bar (CA-50,
// the steel the design takes, fyk = 500 MPa) where the standard makes bars
// of it, else a wire (CA-60: ø5 exists only as wire), else none (a diameter
// the standard does not make).
enum class SteelClass : std::uint8_t { CA50, CA60, NotStandard };

// "CA-50", "CA-60", "" for none.
std::string_view steelClassName(SteelClass steelClass);

SteelClass steelClassOf(double diameterMm);

struct MaterialFigure {
    Quantity figure;
    Formula formula; // empty for a mass per metre, which is looked up
};

namespace materials {
using enum Quantity;
using K = Constant;

// In the order they are worked out; Deb counts as 0 when not given.
// clang-format off
inline constexpr std::array<MaterialFigure, 10> kMaterialFigures{{
    {ConcreteVolume, q(Ap) * q(De) / k(K::CubicCentimetresPerCubicMetre)},
    {BarLength, (q(De) - q(cob) + q(Deb) + q(lbCalc)) / k(K::CentimetresPerMetre)},
    {BarsLength, q(Nl) * q(BarLength)},
    {BarLinearMass, {}},
    {BarsMass, q(BarsLength) * q(BarLinearMass)},
    {StirrupLength, k(K::Pi) * (q(Be) - k(K::Two) * q(cob) - q(Fit) / k(K::MillimetresPerCentimetre)) /
                        k(K::CentimetresPerMetre)},
    {StirrupsLength, q(Nt) * q(StirrupLength)},
    {StirrupLinearMass, {}},
    {StirrupsMass, q(StirrupsLength) * q(StirrupLinearMass)},
    {SteelMass, q(BarsMass) + q(StirrupsMass)},
}};
// clang-format on
} // namespace materials

using materials::kMaterialFigures;

// The formula of the mass per metre of a diameter not in the table.
inline constexpr Formula kMassOfDiameter = k(Constant::SteelMassPerSquareMillimetre) * squared(q(Quantity::Fil));

// The mass of one metre of bar or wire of `diameterMm`: the nominal mass of
// ABNT NBR 7480:2007 where its tables list the diameter, else 0.00617·ø² kg/m
// (ø in mm; a round section of steel at 7850 kg/m³, to three figures).
LinearMass linearMassOf(double diameterMm);

// The bar schedule's positions: what each row of the pile's cage is made
// of, in the order a schedule lists them.
struct BarPosition {
    std::string_view position; // "N1"
    std::string_view piece;    // "Barra longitudinal"
    Quantity count, diameter, unitLength, totalLength, linearMass, mass;
};

namespace materials {
inline constexpr std::array<BarPosition, 2> kBarPositions{{
    {"N1", "Barra longitudinal", Nl, Fil, BarLength, BarsLength, BarLinearMass, BarsMass},
    {"N2", "Estribo", Nt, Fit, StirrupLength, StirrupsLength, StirrupLinearMass, StirrupsMass},
}};
} // namespace materials

using materials::kBarPositions;

// One kind of bar of the pile's cage: a row of the bar schedule.
struct BarItem {
    const BarPosition *position = nullptr;
    SteelClass steelClass = SteelClass::NotStandard;
    int count = 0;
    double diameter = 0;    // mm
    double unitLength = 0;  // m, one bar (developed length for a stirrup)
    double totalLength = 0; // m, count × unitLength
    LinearMass mass;        // kg/m
    double totalMass = 0;   // kg, totalLength × mass
};

// Each part is absent when its dimensions give no positive length or volume
// (a cover that leaves no room for the stirrup, a negative length typed).
struct MaterialQuantities {
    QuantityValues values{}; // the design's, with Deb (0 when not given) and every material figure

    std::optional<double> concreteVolume;    // m³
    std::optional<BarItem> longitudinalBars; // N1
    std::optional<BarItem> stirrups;         // N2

    // kg, the parts present.
    double steelMass() const;
};

// The materials of a design that calculate() returned from `inputs`.
MaterialQuantities materialQuantities(const PileDesign &design, const BlockHeight &block);

} // namespace garno7
