#include "calc/materials.h"

#include <array>
#include <cmath>

namespace garno7 {
namespace {

struct NominalMass {
    double diameter;   // mm
    double kgPerMetre; // kg/m
};

// Nominal masses of ABNT NBR 7480:2007 for the bars (CA-25, CA-50) and the
// wires (CA-60) listed here, by nominal diameter; 8 and 10 mm are both bar and
// wire, of one mass. A diameter not listed here takes the formula, and the
// report says so.
constexpr std::array<NominalMass, 19> kNominalMasses{{
    {2.4, 0.036},  {3.4, 0.071},  {3.8, 0.089},  {4.2, 0.109},  {4.6, 0.130},  {5.0, 0.154},  {6.0, 0.222},
    {6.3, 0.245},  {6.4, 0.253},  {7.0, 0.302},  {8.0, 0.395},  {10.0, 0.617}, {12.5, 0.963}, {16.0, 1.578},
    {20.0, 2.466}, {22.0, 2.984}, {25.0, 3.853}, {32.0, 6.313}, {40.0, 9.865},
}};

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

// The bars of one kind, when their count and length are positive.
std::optional<BarItem> barItem(const QuantityValues &values, Quantity count, Quantity diameter, Quantity unitLength,
                               Quantity totalLength, Quantity totalMass)
{
    const double bars = values[indexOf(count)];
    if (!(bars > 0) || !positive(values[indexOf(unitLength)]) || !std::isfinite(values[indexOf(totalMass)]))
        return std::nullopt;
    BarItem item;
    item.count = static_cast<int>(bars);
    item.diameter = values[indexOf(diameter)];
    item.unitLength = values[indexOf(unitLength)];
    item.totalLength = values[indexOf(totalLength)];
    item.mass = linearMassOf(item.diameter);
    item.totalMass = values[indexOf(totalMass)];
    return item;
}

} // namespace

LinearMass linearMassOf(double diameterMm)
{
    for (const NominalMass &row : kNominalMasses)
        if (std::fabs(diameterMm - row.diameter) <= 1e-9 * row.diameter)
            return {row.kgPerMetre, true};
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
    out.longitudinalBars = barItem(values, Nl, Fil, BarLength, BarsLength, BarsMass);
    out.stirrups = barItem(values, Nt, Fit, StirrupLength, StirrupsLength, StirrupsMass);
    return out;
}

} // namespace garno7
