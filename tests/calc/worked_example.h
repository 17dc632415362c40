#pragma once

// The pile both calculation tests start from, and how they read a design.

#include "calc/pile_design.h"
#include "pile_examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace garno7::test {

inline PileInputs workedExample()
{
    return kWorkedExample;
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
