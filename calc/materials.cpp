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

constexpr double kPi = 3.1416;

std::optional<double> positive(double value)
{
    if (std::isfinite(value) && value > 0)
        return value;
    return std::nullopt;
}

std::optional<BarItem> barItem(int count, double diameter, double unitLengthCm)
{
    const std::optional<double> length = positive(unitLengthCm / 100);
    if (count <= 0 || !length)
        return std::nullopt;
    BarItem item;
    item.count = count;
    item.diameter = diameter;
    item.unitLength = *length;
    item.totalLength = count * item.unitLength;
    item.mass = linearMassOf(diameter);
    item.totalMass = item.totalLength * item.mass.kgPerMetre;
    if (!std::isfinite(item.totalMass))
        return std::nullopt;
    return item;
}

} // namespace

LinearMass linearMassOf(double diameterMm)
{
    for (const NominalMass &row : kNominalMasses)
        if (std::fabs(diameterMm - row.diameter) <= 1e-9 * row.diameter)
            return {row.kgPerMetre, true};
    return {0.00617 * diameterMm * diameterMm, false};
}

double MaterialQuantities::steelMass() const
{
    return (longitudinalBars ? longitudinalBars->totalMass : 0) + (stirrups ? stirrups->totalMass : 0);
}

MaterialQuantities materialQuantities(const PileInputs &in, const PileDesign &design, const BlockHeight &block)
{
    const PileResults &res = design.results;
    MaterialQuantities out;
    if (in.De > 0)
        out.concreteVolume = positive(res.Ap * in.De / 1e6);
    const double barLength = in.De - in.cob + block.Deb.value_or(0) + design.intermediate.unroundedLb;
    out.longitudinalBars = barItem(res.Nl, in.Fil, barLength);
    const double stirrupAxisDiameter = in.Be - 2 * in.cob - in.Fit / 10;
    if (stirrupAxisDiameter > 0)
        out.stirrups = barItem(res.Nt, in.Fit, kPi * stirrupAxisDiameter);
    return out;
}

} // namespace garno7
