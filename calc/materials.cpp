#include "calc/materials.h"

#include <array>
#include <cmath>

namespace garno7 {
namespace {

struct NominalMass {
    double diameter;   // mm
    double kgPerMetre; // kg/m
    SteelClass made;   // a bar where the standard makes bars of it, else a wire
};

// Nominal masses of ABNT NBR 7480:2007 for the bars (CA-25, CA-50) and the
// wires (CA-60) listed here, by nominal diameter; 8 and 10 mm are both bar and
// wire, of one mass, and are taken as bars, the design's steel. A diameter not
// listed here takes the formula, and the report says so.
constexpr SteelClass kBar = SteelClass::CA50;
constexpr SteelClass kWire = SteelClass::CA60;
constexpr std::array<NominalMass, 19> kNominalMasses{{
    {2.4, 0.036, kWire}, {3.4, 0.071, kWire}, {3.8, 0.089, kWire}, {4.2, 0.109, kWire}, {4.6, 0.130, kWire},
    {5.0, 0.154, kWire}, {6.0, 0.222, kWire}, {6.3, 0.245, kBar},  {6.4, 0.253, kWire}, {7.0, 0.302, kWire},
    {8.0, 0.395, kBar},  {10.0, 0.617, kBar}, {12.5, 0.963, kBar}, {16.0, 1.578, kBar}, {20.0, 2.466, kBar},
    {22.0, 2.984, kBar}, {25.0, 3.853, kBar}, {32.0, 6.313, kBar}, {40.0, 9.865, kBar},
}};

const NominalMass *nominalRow(double diameterMm)
{
    for (const NominalMass &row : kNominalMasses)
        if (std::fabs(diameterMm - row.diameter) <= 1e-9 * row.diameter)
            return &row;
    return nullptr;
}

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

// The bars of one kind, when their count and length are positive.
std::optional<BarItem> barItem(const QuantityValues &values, const BarPosition &position)
{
    const double bars = values[indexOf(position.count)];
    if (!(bars > 0) || !positive(values[indexOf(position.unitLength)]) ||
        !std::isfinite(values[indexOf(position.mass)]))
        return std::nullopt;
    BarItem item;
    item.position = &position;
    item.count = static_cast<int>(bars);
    item.diameter = values[indexOf(position.diameter)];
    item.steelClass = steelClassOf(item.diameter);
    item.unitLength = values[indexOf(position.unitLength)];
    item.totalLength = values[indexOf(position.totalLength)];
    item.mass = linearMassOf(item.diameter);
    item.totalMass = values[indexOf(position.mass)];
    return item;
}

} // namespace

std::string_view steelClassName(SteelClass steelClass)
{
    switch (steelClass) {
    case SteelClass::CA50:
        return "CA-50";
    case SteelClass::CA60:
        return "CA-60";
    case SteelClass::NotStandard:
        break;
    }
    return "";
}

SteelClass steelClassOf(double diameterMm)
{
    const NominalMass *row = nominalRow(diameterMm);
    return row ? row->made : SteelClass::NotStandard;
}

LinearMass linearMassOf(double diameterMm)
{
    if (const NominalMass *row = nominalRow(diameterMm))
        return {row->kgPerMetre, true};
    QuantityValues values{};
    values[indexOf(Quantity::Fil)] = diameterMm;
    return {valueOf(kMassOfDiameter, values), false};
}

double MaterialQuantities::steelMass() const
{
    return (longitudinalBars ? longitudinalBars->totalMass : 0) + (stirrups ? stirrups->totalMass : 0);
}

MaterialQuantities materialQuantities(const PileDesign &design, const BlockHeight &block)
{
    using enum Quantity;
    MaterialQuantities out;
    QuantityValues &values = out.values;
    values = design.values;
    values[indexOf(Hb)] = block.Hb.value_or(std::nan(""));
    values[indexOf(Deb)] = block.Deb.value_or(0);
    for (const MaterialFigure &figure : kMaterialFigures) {
        double value = 0;
        if (figure.formula.empty())
            value = linearMassOf(values[indexOf(figure.figure == BarLinearMass ? Fil : Fit)]).kgPerMetre;
        else
            value = valueOf(figure.formula, values);
        values[indexOf(figure.figure)] = value;
    }
    if (values[indexOf(De)] > 0 && positive(values[indexOf(ConcreteVolume)]))
        out.concreteVolume = values[indexOf(ConcreteVolume)];
    out.longitudinalBars = barItem(values, kBarPositions[0]);
    out.stirrups = barItem(values, kBarPositions[1]);
    return out;
}

} // namespace garno7
