#include "calc/pile_on_log.h"

#include "calc/capacity_tables.h"
#include "calc/decimal_rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace garno7 {
namespace {

bool isPile(const PileOnLog &pile)
{
    return std::isfinite(pile.Be) && std::isfinite(pile.headDepth) && std::isfinite(pile.length) && pile.Be > 0 &&
           pile.length > kDepthTolerance && pile.headDepth >= 0;
}

CapacityRefusal refusal(CapacityRefusalReason reason, std::string text)
{
    return {reason, std::move(text)};
}

constexpr double kCentimetresPerMetre = 100;

} // namespace

double shaftPerimeter(const PileOnLog &pile)
{
    return std::numbers::pi * (pile.Be / kCentimetresPerMetre);
}

double tipArea(const PileOnLog &pile)
{
    const double D = pile.Be / kCentimetresPerMetre;
    return std::numbers::pi * D * D / 4;
}

std::string depthText(double metres)
{
    return plainText(roundedToDecimals(metres, 2), ',');
}

std::variant<LogSpan, CapacityRefusal> spanOf(const BoringLog &log, const PileOnLog &pile)
{
    if (!isPile(pile))
        return refusal(CapacityRefusalReason::NoPile,
                       "a estaca precisa de diâmetro e comprimento maiores que zero e da cabeça na sondagem ou abaixo "
                       "da sua boca");
    if (log.metres.empty())
        return refusal(CapacityRefusalReason::EmptyLog, "a sondagem " + log.name + " não tem nenhum metro");

    const double top = log.metres.front().depth - 1;
    const double head = pile.headDepth;
    const double tip = pile.tipDepth();
    if (head < top - kDepthTolerance)
        return refusal(CapacityRefusalReason::HeadAboveLog, "a sondagem " + log.name + " começa a " + depthText(top) +
                                                                " m; a cabeça da estaca estaria a " + depthText(head) +
                                                                " m");
    const double tipMetre = std::ceil(tip - top - kDepthTolerance) - 1;
    if (tipMetre >= static_cast<double>(log.metres.size()))
        return refusal(CapacityRefusalReason::TipBelowLog, "a sondagem " + log.name + " termina a " +
                                                               depthText(log.metres.back().depth) +
                                                               " m; a ponta estaria a " + depthText(tip) + " m");

    LogSpan span;
    span.first = static_cast<std::size_t>(std::max(0.0, std::floor(head - top + kDepthTolerance)));
    span.tip = std::max(span.first, static_cast<std::size_t>(std::max(0.0, tipMetre)));
    for (std::size_t i = span.first; i <= span.tip; ++i) {
        const double bottom = log.metres[i].depth;
        // The metres a hair's breadth from the pile's ends are already left out above.
        span.shaftLength.push_back(std::max(0.0, std::min(bottom, tip) - std::max(bottom - 1, head)));
    }
    return span;
}

} // namespace garno7
