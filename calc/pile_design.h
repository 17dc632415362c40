#pragma once

// Bored pile in clay, one calculation:
//
//   PileInputs (ten numbers) + FixedParameters
//     -> calculate()
//     -> PileDesign { PileResults (fourteen results), IntermediateValues }
//        or CalculationFailure (which step failed and why)
//
// Geotechnical capacity by Skempton's method with cohesions from SPT blow
// counts; a simplified reinforced-concrete design of the pile section with
// NBR 6118 design values. Standard library only: no I/O, no state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace garno7 {

enum class Quantity : std::uint8_t;

// The number of rows of the quantity table (calc/quantities.h, which checks it).
inline constexpr std::size_t kQuantityCountForDesign = 90;

// The ten typed values the calculation uses. Bb, Hb, Deb and Det are never
// read as numbers; their texts only pass through to the results file.
struct PileInputs {
    double Be = 0;    // pile diameter, cm
    double De = 0;    // pile length, cm
    double Gamaf = 0; // load factor
    double P = 0;     // axial load, kN
    double M = 0;     // bending moment, kN.m
    double Nf = 0;    // mean SPT N along the shaft, blows per foot
    double Np = 0;    // mean SPT N at the tip, blows per foot
    double Fil = 0;   // longitudinal bar diameter, mm
    double Fit = 0;   // stirrup bar diameter, mm
    double cob = 0;   // concrete cover, cm
};

struct FixedParameters {
    double Alfaf = 13;   // SPT-to-cohesion ratio, shaft
    double Alfap = 13;   // SPT-to-cohesion ratio, tip
    double fck = 12;     // characteristic concrete strength, MPa
    double fyk = 500;    // characteristic steel strength, MPa
    double Gamac = 1.4;  // concrete partial factor
    double Gamas = 1.15; // steel partial factor
};

struct PileResults {
    double Af = 0;       // shaft lateral area, cm2
    double Ap = 0;       // tip area, cm2
    double cf = 0;       // shaft cohesion, kPa
    double cp = 0;       // tip cohesion, kPa
    double Pf = 0;       // ultimate shaft load, kN
    double Pp = 0;       // ultimate tip load, kN
    double Pa = 0;       // service load, kN
    double Pd = 0;       // design load, kN
    double As = 0;       // longitudinal steel area, cm2
    std::int16_t Nl = 0; // number of longitudinal bars
    std::int16_t sl = 0; // bar spacing centre to centre, cm
    std::int16_t st = 0; // stirrup spacing, cm
    std::int16_t lb = 0; // anchorage length in the block, cm
    std::int16_t Nt = 0; // number of stirrups
};

// Every value of one calculation, by Quantity: the inputs and fixed
// parameters it started from, each step's result and the values worked out
// on the way (calc/calculation_steps.h). The other quantities (the figures of
// the checks and of the materials) are NaN here.
struct PileDesign {
    PileResults results;
    std::array<double, kQuantityCountForDesign> values{};

    double operator[](Quantity quantity) const { return values[static_cast<std::size_t>(quantity)]; }
};

enum class FailureCause {
    DivisionByZero,    // quantity is the divisor
    NotFinite,         // quantity left the binary64 range (or is not a number)
    IntegerOutOfRange, // quantity rounds outside -32768..32767
};

struct CalculationFailure {
    int step = 0; // 1..28, in the order of the calculation
    std::string_view
        quantity; // symbol, e.g. "P", "Af", "lb": the divisor of a division by zero, else the step's result
    FailureCause cause = FailureCause::DivisionByZero;

    friend bool operator==(const CalculationFailure &, const CalculationFailure &) = default;
};

using CalculationOutcome = std::variant<PileDesign, CalculationFailure>;

// Nearest whole number, a value exactly halfway going to the even neighbour
// (4.5 gives 4, 5.5 gives 6); nothing when the result lies outside
// -32768..32767 or the value is not finite.
std::optional<std::int16_t> toInteger(double value);

CalculationOutcome calculate(const PileInputs &inputs, const FixedParameters &fixed = {});

} // namespace garno7
