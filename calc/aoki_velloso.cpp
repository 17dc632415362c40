#include "calc/aoki_velloso.h"

#include "calc/capacity_tables.h"

namespace garno7 {

std::variant<AokiCapacity, CapacityRefusal> aokiVelloso(const BoringLog &log, const PileOnLog &pile)
{
    const std::variant<LogSpan, CapacityRefusal> placed = spanOf(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&placed))
        return *refused;
    const LogSpan &span = std::get<LogSpan>(placed);

    AokiCapacity out;
    out.U = shaftPerimeter(pile);
    out.Ap = tipArea(pile);
    out.F1 = kAokiTipFactor.value;
    out.F2 = kAokiShaftFactor.value;

    double shaft = 0;
    for (std::size_t i = span.first; i <= span.tip; ++i) {
        const LogMetre &metre = log.metres[i];
        const AokiSoilRow &soil = aokiSoilRow(metre.soil);
        AokiMetre row;
        row.depth = metre.depth;
        row.N = metre.N;
        row.soil = metre.soil;
        row.K = soil.K;
        row.alphaPercent = soil.alphaPercent;
        row.shaftLength = span.lengthIn(i);
        row.rL = soil.alphaPercent / kPercent.value * soil.K * metre.N / out.F2;
        row.shaftLoad = row.rL * out.U * row.shaftLength;
        shaft += row.shaftLoad;
        out.metres.push_back(row);
    }

    const LogMetre &tip = log.metres[span.tip];
    out.tipSoil = tip.soil;
    out.Np = tip.N;
    out.K = aokiSoilRow(tip.soil).K;
    out.rP = out.K * out.Np / out.F1;
    out.capacity = capacityFrom(CapacityMethod::AokiVelloso, shaft, out.rP * out.Ap);
    return out;
}

} // namespace garno7
