#include "calc/method_comparison.h"

#include "calc/aoki_velloso.h"
#include "calc/calculation_steps.h"
#include "calc/capacity_profile.h"
#include "calc/capacity_tables.h"
#include "calc/decourt_quaresma.h"
#include "calc/formula.h"
#include "calc/quantities.h"

#include <cmath>
#include <limits>

namespace garno7 {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

MethodCapacity skemptonCapacity(double Be, double De, const SkemptonBlows &blows, const FixedParameters &fixed)
{
    QuantityValues values;
    values.fill(kNotANumber);
    values[indexOf(Quantity::Be)] = Be;
    values[indexOf(Quantity::De)] = De;
    values[indexOf(Quantity::Nf)] = blows.Nf;
    values[indexOf(Quantity::Np)] = blows.Np;
    for (const QuantityInfo &row : fixedQuantities())
        values[indexOf(row.id)] = fixed.*row.fixed;
    for (const CalculationStep &step : kSteps) {
        if (step.number > kLastGeotechnicalStep)
            break;
        values[indexOf(step.result)] = valueOf(step.formula, values);
    }
    return capacityFrom(CapacityMethod::Skempton, values[indexOf(Quantity::Pf)], values[indexOf(Quantity::Pp)]);
}

MethodCapacity skemptonCapacity(const PileResults &results)
{
    return capacityFrom(CapacityMethod::Skempton, results.Pf, results.Pp);
}

MethodCapacity skemptonUnknown()
{
    return capacityFrom(CapacityMethod::Skempton, kNotANumber, kNotANumber);
}

std::variant<MethodComparison, CapacityRefusal> compareMethods(const BoringLog &log, const PileOnLog &pile,
                                                               const MethodCapacity &skempton)
{
    const std::variant<DecourtCapacity, CapacityRefusal> decourt = decourtQuaresma(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&decourt))
        return *refused;
    const std::variant<AokiCapacity, CapacityRefusal> aoki = aokiVelloso(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&aoki))
        return *refused;

    MethodComparison out;
    out.byMethod[static_cast<std::size_t>(CapacityMethod::Skempton)] = skempton;
    out.byMethod[static_cast<std::size_t>(CapacityMethod::Skempton)].method = CapacityMethod::Skempton;
    out.byMethod[static_cast<std::size_t>(CapacityMethod::DecourtQuaresma)] =
        std::get<DecourtCapacity>(decourt).capacity;
    out.byMethod[static_cast<std::size_t>(CapacityMethod::AokiVelloso)] = std::get<AokiCapacity>(aoki).capacity;
    return out;
}

const MethodCapacity &adoptedCapacity(const MethodComparison &comparison, CapacityCriterion criterion)
{
    switch (criterion) {
    case CapacityCriterion::Skempton:
        return comparison[CapacityMethod::Skempton];
    case CapacityCriterion::DecourtQuaresma:
        return comparison[CapacityMethod::DecourtQuaresma];
    case CapacityCriterion::AokiVelloso:
        return comparison[CapacityMethod::AokiVelloso];
    case CapacityCriterion::Smallest:
        break;
    }
    const MethodCapacity *smallest = nullptr;
    for (const MethodCapacity &method : comparison.byMethod)
        if (!std::isnan(method.allowable) && (!smallest || method.allowable < smallest->allowable))
            smallest = &method;
    return smallest ? *smallest : comparison[CapacityMethod::DecourtQuaresma];
}

std::variant<AdoptedOnLog, CapacityRefusal> adoptedOnLog(const BoringLog &log, const PileOnLog &pile,
                                                         const PileResults &skempton, CapacityCriterion criterion)
{
    std::variant<MethodComparison, CapacityRefusal> methods = compareMethods(log, pile, skemptonCapacity(skempton));
    if (const auto *refused = std::get_if<CapacityRefusal>(&methods))
        return *refused;
    AdoptedOnLog out;
    out.methods = std::get<MethodComparison>(std::move(methods));
    out.criterion = criterion;
    out.adopted = adoptedCapacity(out.methods, criterion).method;
    out.allowable = out.adopted == CapacityMethod::Skempton ? skempton.Pa : out.adoptedCapacity().allowable;
    return out;
}

std::vector<CapacityPoint> methodsAlongDepth(const BoringLog &log, double head, double Be, double step,
                                             const FixedParameters &fixed)
{
    std::vector<CapacityPoint> curve;
    for (const double length : curveLengths(log, head, step)) {
        const PileOnLog pile{Be, head, length};
        const std::optional<CapacityAtLength> skempton = capacityAt(log, head, Be, length, fixed);
        const MethodCapacity skemptonFigures =
            skempton ? capacityFrom(CapacityMethod::Skempton, skempton->capacity.Pf, skempton->capacity.Pp)
                     : skemptonUnknown();
        const std::variant<MethodComparison, CapacityRefusal> methods = compareMethods(log, pile, skemptonFigures);
        if (const auto *comparison = std::get_if<MethodComparison>(&methods))
            curve.push_back({pile.tipDepth(), length, *comparison});
    }
    return curve;
}

} // namespace garno7
