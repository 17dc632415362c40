#include "calc/comparison.h"

#include <algorithm>
#include <cmath>

namespace garno7 {

bool holds(double left, Relation relation, double right, Exactness exactness)
{
    if (std::isnan(left) || std::isnan(right))
        return false;
    const double slack =
        exactness == Exactness::Exact ? 0 : kRelativeTolerance * std::max(std::fabs(left), std::fabs(right));
    return relation == Relation::AtLeast ? left + slack >= right : left <= right + slack;
}

double leastWholeNotBelow(double x)
{
    if (!std::isfinite(x))
        return x;
    return std::ceil(x - kRelativeTolerance * std::fabs(x));
}

double greatestWholeNotAbove(double x)
{
    if (!std::isfinite(x))
        return x;
    return std::floor(x + kRelativeTolerance * std::fabs(x));
}

std::optional<double> nearestHalfEven(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const double below = std::floor(x);
    const double fraction = x - below; // exact for every finite double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        return below + 1;
    return below;
}

} // namespace garno7
