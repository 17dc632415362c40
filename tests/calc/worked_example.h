#pragma once

// The pile both calculation tests start from, and how they read a design.

#include "calc/pile_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace garno7::test {

// Be 40, De 1000, γf 1.4, P 500, M 20, Nf 10, Np 15, øl 16, øt 5, cob 5.
inline PileInputs workedExample()
{
    PileInputs in;
    in.Be = 40;
    in.De = 1000;
    in.Gamaf = 1.4;
    in.P = 500;
    in.M = 20;
    in.Nf = 10;
    in.Np = 15;
    in.Fil = 16;
    in.Fit = 5;
    in.cob = 5;
    return in;
}

// The worked example with thinner bars and a larger moment: De 1200, P 600,
// M 40, Nf 12, Np 18, øl 12.5, cob 4. The steel area from the axial force
// governs here, not the minimum.
inline PileInputs thinnerBars()
{
    PileInputs in = workedExample();
    in.De = 1200;
    in.P = 600;
    in.M = 40;
    in.Nf = 12;
    in.Np = 18;
    in.Fil = 12.5;
    in.cob = 4;
    return in;
}

inline PileDesign designOf(const PileInputs &in, const FixedParameters &fixed = {})
{
    const CalculationOutcome outcome = calculate(in, fixed);
    const auto *failure = std::get_if<CalculationFailure>(&outcome);
    EXPECT_EQ(failure, nullptr) << "failed at step " << (failure ? failure->step : 0) << " on "
                                << (failure ? failure->quantity : "");
    return failure ? PileDesign{} : std::get<PileDesign>(outcome);
}

} // namespace garno7::test

// Agreement to the nine significant digits the hand calculation gives.
#define EXPECT_DIGITS(actual, expected) EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-9)
