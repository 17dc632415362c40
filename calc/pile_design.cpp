#include "calc/pile_design.h"

#include <cmath>

namespace garno7 {
namespace {

// Thrown inside calculate() only and caught at its boundary, so that the
// formulas below read as written, one line a step.
struct Stop {
    CalculationFailure failure;
};

double finite(int step, std::string_view quantity, double value)
{
    if (!std::isfinite(value))
        throw Stop{{step, quantity, FailureCause::NotFinite}};
    return value;
}

double nonZeroDivisor(int step, std::string_view quantity, double divisor)
{
    if (divisor == 0)
        throw Stop{{step, quantity, FailureCause::DivisionByZero}};
    return divisor;
}

std::int16_t integer(int step, std::string_view quantity, double value)
{
    const std::optional<std::int16_t> whole = toInteger(finite(step, quantity, value));
    if (!whole)
        throw Stop{{step, quantity, FailureCause::IntegerOutOfRange}};
    return *whole;
}

// Squares are the correctly rounded product, so the results do not hang on
// the accuracy of the platform's pow.
double squared(double x)
{
    return x * x;
}

PileDesign design(const PileInputs &in, const FixedParameters &fixed)
{
    PileDesign out;
    PileResults &res = out.results;
    IntermediateValues &mid = out.intermediate;

    // Geotechnical chain: Skempton, clays.
    res.Af = finite(1, "Af", (3.1416 * in.Be) * in.De);
    res.Ap = finite(2, "Ap", (3.1416 * squared(in.Be)) / 4);
    res.cf = finite(3, "cf", (97.6 * in.Nf) / fixed.Alfaf);
    res.cp = finite(4, "cp", (97.6 * in.Np) / fixed.Alfap);
    res.Pf = finite(5, "Pf", ((res.Af * 0.45) * res.cf) / 10000);
    // Be in cm as typed: every pile of 1 cm or more takes 0.74.
    mid.omega = in.Be < 1 ? 0.8 : 0.74;
    res.Pp = finite(7, "Pp", (((res.Ap * 9) * mid.omega) * res.cp) / 10000);
    res.Pa = finite(8, "Pa", (res.Pf + res.Pp) / 2);

    // Structural chain: NBR 6118 design values.
    res.Pd = finite(9, "Pd", in.Gamaf * in.P);
    mid.fcd10 = finite(10, "fcd10", (fixed.fck / fixed.Gamac) / 10);
    mid.e = finite(11, "e", 2 + (100 * in.M) / nonZeroDivisor(11, "P", in.P));
    mid.Nd = finite(12, "Nd", res.Pd * (1 + (4 * mid.e) / nonZeroDivisor(12, "Be", in.Be)));
    mid.fyd = finite(13, "fyd", fixed.fyk / fixed.Gamas);
    // Nd in kN, Ap in cm2 and fcd10 in kN/cm2, so the concrete takes 0.8 Ap fcd10 kN; fyd is in MPa, and
    // dividing by it and multiplying by 10 divides by fyd / 10 in kN/cm2, leaving the steel area in cm2.
    mid.AsCalc = finite(14, "AsCalc", ((mid.Nd - ((0.8 * res.Ap) * mid.fcd10)) / mid.fyd) * 10);
    mid.AsMin = finite(15, "AsMin", (0.8 * res.Ap) / 100);
    res.As = mid.AsCalc > mid.AsMin ? mid.AsCalc : mid.AsMin;
    mid.Abar = finite(17, "Abar", (squared(in.Fil / 10) * 3.1416) / 4);
    mid.unroundedNl = res.As / nonZeroDivisor(18, "Abar", mid.Abar);
    res.Nl = integer(18, "Nl", mid.unroundedNl);
    mid.r = finite(19, "r", ((in.Be / 2 - in.cob) - in.Fit / 10) - in.Fil / 20);
    mid.C = finite(20, "C", (3.1416 * 2) * mid.r);
    mid.unroundedSl = mid.C / nonZeroDivisor(21, "Nl", res.Nl);
    res.sl = integer(21, "sl", mid.unroundedSl);
    mid.unroundedSt = (12 * in.Fil) / 10;
    res.st = integer(22, "st", mid.unroundedSt);
    mid.unroundedNt = ((in.De - 2 * in.cob) / nonZeroDivisor(23, "st", res.st)) + 1;
    res.Nt = integer(23, "Nt", mid.unroundedNt);
    mid.fctm = finite(24, "fctm", 0.3 * std::pow(fixed.fck, 2.0 / 3.0));
    mid.fctk = finite(25, "fctk", 0.7 * mid.fctm);
    mid.fctd = finite(26, "fctd", mid.fctk / fixed.Gamac);
    mid.fbd = finite(27, "fbd", 2.25 * mid.fctd);
    mid.unroundedLb = ((in.Fil * mid.fyd) / 40) / mid.fbd;
    res.lb = integer(28, "lb", mid.unroundedLb);
    return out;
}

} // namespace

// Written out rather than std::nearbyint, whose result hangs on the
// floating-point environment's rounding mode.
std::optional<std::int16_t> toInteger(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double below = std::floor(value);
    const double fraction = value - below; // exact for every finite double
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        rounded = below + 1;
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

CalculationOutcome calculate(const PileInputs &inputs, const FixedParameters &fixed)
{
    try {
        return design(inputs, fixed);
    } catch (const Stop &stop) {
        return stop.failure;
    }
}

} // namespace garno7
