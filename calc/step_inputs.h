#pragma once

// Which typed inputs each step of calculate() is worked out from, directly or
// through the steps before it: what a user can change when that step fails.
// Standard library only.

#include "calc/quantities.h"

#include <span>

namespace garno7 {

// The inputs of step `step` (1 to 28, as CalculationFailure numbers them) in
// the window's Tab order; empty for a step of fixed parameters only and for a
// number that is no step.
std::span<const Quantity> inputsOfStep(int step);

} // namespace garno7
