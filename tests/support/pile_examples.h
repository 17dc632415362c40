#pragma once

#include "calc/pile_design.h"

namespace garno7 {

// The worked example: Be 40, De 1000, γf 1.4, P 500, M 20, Nf 10, Np 15,
// øl 16, øt 5, cob 5. Standard library only, for the calculation's tests too.
inline constexpr PileInputs kWorkedExample{
    .Be = 40, .De = 1000, .Gamaf = 1.4, .P = 500, .M = 20, .Nf = 10, .Np = 15, .Fil = 16, .Fit = 5, .cob = 5};

} // namespace garno7
