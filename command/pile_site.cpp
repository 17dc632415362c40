#include "command/pile_site.h"

#include "command/quantity_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {

double headDepthOf(const PileSite &site, std::optional<double> Hb)
{
    if (site.headDepth)
        return *site.headDepth;
    return Hb && std::isfinite(*Hb) ? *Hb / 100 : 0;
}

std::variant<SoilFromLog, QString> soilFromLog(const PileSite &site, double De, std::optional<double> Hb,
                                               const QLocale &locale)
{
    if (!site.log)
        return u"nenhuma sondagem anexada"_s;
    const BoringLog &log = *site.log;
    if (const std::optional<LogProblem> problem = logProblem(log))
        return u"sondagem %1: %2"_s.arg(fromUtf8(log.name), QString::fromStdString(problem->text));
    SoilFromLog soil;
    soil.site = site;
    soil.headDepth = headDepthOf(site, Hb);
    soil.headFromHb = !site.headDepth && Hb && std::isfinite(*Hb);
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
