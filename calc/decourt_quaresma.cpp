#include "calc/decourt_quaresma.h"

#include "calc/capacity_tables.h"

#include <algorithm>
#include <limits>

namespace garno7 {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

double limitedShaftN(double N)
{
    return std::clamp(N, kDecourtLeastShaftN.value, kDecourtGreatestShaftN.value);
}

} // namespace

std::variant<DecourtCapacity, CapacityRefusal> decourtQuaresma(const BoringLog &log, const PileOnLog &pile)
{
    const std::variant<LogSpan, CapacityRefusal> placed = spanOf(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&placed))
        return *refused;
    const LogSpan &span = std::get<LogSpan>(placed);

    DecourtCapacity out;
    out.U = shaftPerimeter(pile);
    out.Ap = tipArea(pile);

    // The tip reads its own metre, the one above and the one below, those the log has.
    const std::size_t tipAbove = std::max(span.tip, std::size_t{1}) - 1;
    const std::size_t tipBelow = std::min(span.tip + 1, log.metres.size() - 1);
    const std::size_t firstRead = std::min(span.first, tipAbove);
    for (std::size_t i = firstRead; i <= tipBelow; ++i) {
        const LogMetre &metre = log.metres[i];
        DecourtMetre row;
        row.depth = metre.depth;
        row.N = metre.N;
        row.soil = metre.soil;
        row.shaftLength = span.lengthIn(i);
        row.inTipMean = i >= tipAbove;
        out.metres.push_back(row);
    }

    // N_L leaves out the metres N_p takes, unless nothing else is left.
    const auto outsideTip = [](const DecourtMetre &m) { return m.shaftLength > 0 && !m.inTipMean; };
    out.shaftMeanTakesTipMetres = std::none_of(out.metres.begin(), out.metres.end(), outsideTip);
    double blowLength = 0;
    double shaftLength = 0;
    for (DecourtMetre &m : out.metres) {
        m.inShaftMean = m.shaftLength > 0 && (out.shaftMeanTakesTipMetres || !m.inTipMean);
        m.limitedN = m.inShaftMean ? limitedShaftN(m.N) : kNotANumber;
        if (m.inShaftMean) {
            blowLength += m.limitedN * m.shaftLength;
            shaftLength += m.shaftLength;
        }
    }
    out.NL = blowLength / shaftLength;
    out.rL = kDecourtShaftStress.value * (out.NL / kDecourtShaftBlowsDivisor.value + 1);

    double shaft = 0;
    double tipBlows = 0;
    for (DecourtMetre &m : out.metres) {
        m.beta = m.shaftLength > 0 ? decourtGroupRow(decourtClassRow(m.soil).group).beta : kNotANumber;
        m.shaftLoad = m.shaftLength > 0 ? m.beta * out.rL * out.U * m.shaftLength : 0;
        shaft += m.shaftLoad;
        if (m.inTipMean) {
            tipBlows += m.N;
            ++out.tipMetreCount;
        }
    }

    out.tipSoil = log.metres[span.tip].soil;
    const DecourtClassRow &tipRow = decourtClassRow(out.tipSoil);
    out.Np = tipBlows / out.tipMetreCount;
    out.C = decourtSoilRow(tipRow.row).C;
    out.alpha = decourtGroupRow(tipRow.group).alpha;
    out.rP = out.C * out.Np;
    out.capacity = capacityFrom(CapacityMethod::DecourtQuaresma, shaft, out.alpha * out.rP * out.Ap);
    return out;
}

} // namespace garno7
