#pragma once

// How the program compares two figures and takes whole numbers from a
// calculated value. Standard library only.
//
// A typed value and a constant are compared exactly: øl = 9,99999999 mm is
// below 10 mm. Two routes to one calculated figure may differ in their last
// bits (5 bars of 2,010624 cm² and 0,8 % of 1256,64 cm²), and no one builds
// to that, so a comparison in which a calculated figure takes part treats a
// relative difference up to kRelativeTolerance as equality; the report
// states this once in its conventions.

#include <cstdint>
#include <optional>

namespace garno7 {

inline constexpr double kRelativeTolerance = 1e-9;

enum class Relation : std::uint8_t {
    AtLeast, // left ≥ right
    AtMost,  // left ≤ right
};

enum class Exactness : std::uint8_t {
    Exact,         // both sides typed, fixed, constant or whole numbers
    WithTolerance, // a calculated figure takes part
};

// Whether `left relation right` holds; false when either side is not a number.
bool holds(double left, Relation relation, double right, Exactness exactness);

// The least whole number n with n ≥ x, a value within the tolerance above a
// whole number counting as that number: the bars whose area reaches As.
double leastWholeNotBelow(double x);

// The greatest whole number n with n ≤ x, a value within the tolerance below
// a whole number counting as that number.
double greatestWholeNotAbove(double x);

// The nearest whole number, a value exactly halfway going to the even
// neighbour (4.5 gives 4, 5.5 gives 6); nothing for a value that is not
// finite. Written out rather than std::nearbyint, whose result hangs on the
// floating-point environment's rounding mode.
std::optional<double> nearestHalfEven(double x);

} // namespace garno7
