#include "calc/capacity_profile.h"

#include "calc/calculation_steps.h"
#include "calc/formula.h"
#include "calc/quantities.h"

#include <cmath>
#include <limits>

namespace garno7 {

std::optional<GeotechnicalCapacity> geotechnicalCapacity(double Be, double De, double Nf, double Np,
                                                         const FixedParameters &fixed)
{
    QuantityValues values;
    values.fill(std::numeric_limits<double>::quiet_NaN());
    values[indexOf(Quantity::Be)] = Be;
    values[indexOf(Quantity::De)] = De;
    values[indexOf(Quantity::Nf)] = Nf;
    values[indexOf(Quantity::Np)] = Np;
    for (const QuantityInfo &row : fixedQuantities())
        values[indexOf(row.id)] = fixed.*row.fixed;
    for (int number = 1; number <= kLastGeotechnicalStep; ++number) {
        const CalculationStep &step = *findStep(number);
        const Evaluation evaluation = evaluate(step.formula, values);
        if (evaluation.fault)
            return std::nullopt;
        values[indexOf(step.result)] = evaluation.value;
    }
    return GeotechnicalCapacity{values[indexOf(Quantity::Pf)], values[indexOf(Quantity::Pp)],
                                values[indexOf(Quantity::Pa)]};
}

double longestLengthInLog(const BoringLog &log, double head)
{
    if (log.metres.empty() || head < logTop(log) - kDepthTolerance)
        return 0;
    return std::max(0.0, logBottom(log) - head);
}

std::optional<CapacityAtLength> capacityAt(const BoringLog &log, double head, double Be, double length,
                                           const FixedParameters &fixed)
{
    const auto soil = soilAverages(log, head, length);
    const auto *averages = std::get_if<SoilAverages>(&soil);
    if (!averages)
        return std::nullopt;
    const std::optional<GeotechnicalCapacity> capacity =
        geotechnicalCapacity(Be, length * 100, averages->Nf, averages->Np, fixed);
    if (!capacity)
        return std::nullopt;
    return CapacityAtLength{length, averages->tip, averages->Nf, averages->Np, *capacity};
}

std::vector<CapacityAtLength> capacityByMetre(const BoringLog &log, double head, double Be,
                                              const FixedParameters &fixed)
{
    std::vector<CapacityAtLength> table;
    const double longest = longestLengthInLog(log, head);
    for (int metres = 1; metres <= longest + kDepthTolerance; ++metres)
        if (const auto point = capacityAt(log, head, Be, metres, fixed))
            table.push_back(*point);
    return table;
}

std::vector<double> curveLengths(const BoringLog &log, double head, double step)
{
    std::vector<double> lengths;
    const double longest = longestLengthInLog(log, head);
    if (!(step > 0) || longest <= 0)
        return lengths;
    // Each metre's bottom, where Np may jump, and the steps between.
    const double top = logTop(log);
    double nextBottom = top + std::floor(head - top + kDepthTolerance) + 1;
    const long long steps = static_cast<long long>(std::floor(longest / step + kDepthTolerance));
    for (long long i = 1; i <= steps; ++i) {
        const double length = static_cast<double>(i) * step;
        while (nextBottom - head < length - kDepthTolerance) {
            lengths.push_back(nextBottom - head);
            nextBottom += 1;
        }
        lengths.push_back(length);
        if (std::fabs(nextBottom - head - length) <= kDepthTolerance)
            nextBottom += 1;
    }
    if (nextBottom - head <= longest + kDepthTolerance)
        lengths.push_back(nextBottom - head);
    return lengths;
}

std::vector<CapacityAtLength> capacityCurve(const BoringLog &log, double head, double Be, double step,
                                            const FixedParameters &fixed)
{
    std::vector<CapacityAtLength> curve;
    for (const double length : curveLengths(log, head, step))
        if (const auto point = capacityAt(log, head, Be, length, fixed))
            curve.push_back(*point);
    return curve;
}

} // namespace garno7
