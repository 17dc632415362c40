#include "command/pile_site.h"

#include "command/quantity_text.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace garno7 {

namespace {

bool given(const std::optional<double> &value)
{
    return value && std::isfinite(*value);
}

} // namespace

std::optional<double> blockUnderside(const BlockLevels &block)
{
    if (!given(block.Hb))
        return std::nullopt;
    return (*block.Hb - (given(block.Det) ? *block.Det : 0)) / 100;
}

double headDepthOf(const PileSite &site, const BlockLevels &block)
{
    if (site.headDepth)
        return *site.headDepth;
    return blockUnderside(block).value_or(0);
}

std::optional<QString> blockAboveGroundProblem(const PileSite &site, const BlockLevels &block, const QLocale &locale)
{
    const std::optional<double> underside = blockUnderside(block);
    if (site.headDepth || !underside || *underside >= 0)
        return std::nullopt;
    return u"sondagem %1: o bloco fica todo acima do terreno (Det = %2 cm > Hb = %3 cm): dê a profundidade da cabeça "
           u"da estaca "
           "na sondagem"_s.arg(fromUtf8(site.log->name), locale.toString(*block.Det), locale.toString(*block.Hb));
}

std::variant<SoilFromLog, QString> soilFromLog(const PileSite &site, double De, const BlockLevels &block,
                                               const QLocale &locale)
{
    if (!site.log)
        return u"nenhuma sondagem anexada"_s;
    const BoringLog &log = *site.log;
    if (const std::optional<LogProblem> problem = logProblem(log))
        return u"sondagem %1: %2"_s.arg(fromUtf8(log.name), QString::fromStdString(problem->text));
    if (std::optional<QString> problem = blockAboveGroundProblem(site, block, locale))
        return *std::move(problem);
    SoilFromLog soil;
    soil.site = site;
    soil.headDepth = headDepthOf(site, block);
    soil.headFromHb = !site.headDepth && given(block.Hb);
    soil.Det = soil.headFromHb && given(block.Det) ? *block.Det : 0;
    const auto averages = soilAverages(log, soil.headDepth, De / 100);
    if (const auto *failure = std::get_if<PlacementFailure>(&averages))
        return QString::fromStdString(placementText(log, *failure, locale.decimalPoint().front().toLatin1()));
    soil.averages = std::get<SoilAverages>(averages);
    return soil;
}

QString logTitle(const BoringLog &log)
{
    return u"Sondagem "_s + fromUtf8(log.name);
}

} // namespace garno7
