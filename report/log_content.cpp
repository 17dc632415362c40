#include "report/log_content.h"

#include "command/quantity_text.h"
#include "report/report_numbers.h"

#include <QMap>

#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QString exact(double value, const QLocale &locale)
{
    return numberText(exactNumber(value), locale);
}

// A depth or a length in metres: to the tenth of a millimetre, which no
// typed length passes.
QString metres(double value, const QLocale &locale)
{
    return numberText(printedToDecimals(value, 4), locale);
}

QString kilonewtons(double value, const QLocale &locale)
{
    return numberText(printedToDecimals(value, 1), locale);
}

// "= 6,048 → 6": the mean and the value rounded down from it, or the mean
// alone when it is the value.
QString meanAndValue(double mean, double value, const QLocale &locale)
{
    const PrintedNumber shown = printedToSignificant(mean, 4);
    if (shown.value() == value && exactNumber(mean) == shown)
        return u" = "_s + exact(value, locale);
    return u" = "_s + numberText(shown, locale) + u" → "_s + exact(value, locale);
}

} // namespace

QString NfWorkingText(const SoilFromLog &soil, const QLocale &locale)
{
    const BoringLog &log = *soil.site.log;
    const SoilAverages &averages = soil.averages;
    QStringList terms;
    for (const ShaftShare &share : averages.shaft) {
        const QString N = exact(log.metres[share.metre].N, locale);
        terms.append(std::fabs(share.length - 1) <= kDepthTolerance ? N : metres(share.length, locale) + u" × "_s + N);
    }
    const QString length = metres(averages.tip - averages.head, locale);
    return u"Nf = (%1)/%2"_s.arg(terms.join(u" + "_s), length) + meanAndValue(averages.NfMean, averages.Nf, locale);
}

QString NpWorkingText(const SoilFromLog &soil, const QLocale &locale)
{
    const BoringLog &log = *soil.site.log;
    const SoilAverages &averages = soil.averages;
    QStringList terms;
    for (const std::size_t metre : averages.tipMetres)
        terms.append(exact(log.metres[metre].N, locale));
    if (terms.size() == 1)
        return u"Np = "_s + terms.front();
    return u"Np = (%1)/%2"_s.arg(terms.join(u" + "_s)).arg(terms.size()) +
           meanAndValue(averages.NpMean, averages.Np, locale);
}

std::optional<LogReport> logReportOf(const PreparedCalculation &prepared, const QLocale &locale)
{
    if (!prepared.soilFromLog)
        return std::nullopt;
    const SoilFromLog &soil = *prepared.soilFromLog;
    const BoringLog &log = *soil.site.log;
    const SoilAverages &averages = soil.averages;

    LogReport report;
    report.title = logTitle(log);
    report.waterLevel = log.waterLevel ? metres(*log.waterLevel, locale) + u" m"_s : u"não encontrado"_s;

    // What each metre gives the pile.
    QMap<std::size_t, QStringList> uses;
    for (const ShaftShare &share : averages.shaft)
        uses[share.metre].append(std::fabs(share.length - 1) <= kDepthTolerance
                                     ? u"fuste"_s
                                     : u"fuste (%1 m)"_s.arg(metres(share.length, locale)));
    uses[averages.tipMetre].append(u"ponta"_s);
    for (const std::size_t metre : averages.tipMetres)
        uses[metre].append(u"Np"_s);
    for (std::size_t i = 0; i < log.metres.size(); ++i) {
        const LogMetre &metre = log.metres[i];
        report.metres.append({exact(metre.depth, locale), fromUtf8(blowCountText(metre)), exact(metre.N, locale),
                              fromUtf8(soilClassInfo(metre.soil).name), fromUtf8(metre.description),
                              uses.value(i).join(u"; "_s)});
    }

    report.rules = {
        u"Cada metro vai da profundidade anterior até a sua: o N de 5 m é o do solo entre 4 m e 5 m abaixo da "
        "boca do furo."_s,
        u"Penetração parcial (30/15: 30 golpes em 15 cm): os golpes levados a 30 cm e arredondados para baixo, "
        "⌊30 × 30/15⌋ = 60. Todo N é limitado a %1, onde param as correlações do método."_s.arg(kLargestN),
        u"Impenetrável (imp): N = %1, e a sondagem termina nele."_s.arg(kLargestN),
        u"Nf: média dos N dos metros que o fuste atravessa, da cabeça à ponta, cada um pesado pelo comprimento de "
        "fuste nele."_s,
        u"Np: média dos N do metro da ponta e dos metros logo acima e logo abaixo dele, dos que a sondagem tem."_s,
        u"Nf e Np são arredondados para baixo a uma casa decimal, a favor da segurança: são números que se digitam "
        "e se releem iguais."_s,
    };

    const QString head = metres(soil.headDepth, locale);
    QString headSource;
    if (soil.headFromHb && soil.Det > 0)
        headSource = u"o fundo do bloco: Hb − Det = %1 − %2 cm, com o topo do bloco Det acima do terreno"_s.arg(
            prepared.typed[Quantity::Hb].trimmed(), prepared.typed[Quantity::Det].trimmed());
    else if (soil.headFromHb)
        headSource = u"Hb = %1 cm, o fundo do bloco"_s.arg(prepared.typed[Quantity::Hb].trimmed());
    else if (soil.site.headDepth)
        headSource = u"profundidade dada"_s;
    else
        headSource = u"na boca do furo: Hb não informado"_s;
    report.placement = u"Cabeça da estaca a %1 m da boca do furo (%2); ponta a %3 m (%1 m + De = %4 m)."_s.arg(
        head, headSource, metres(averages.tip, locale), metres(prepared.inputs.De / 100, locale));
    report.NfWorking = formulaText(NfWorkingText(soil, locale));
    report.NpWorking = formulaText(NpWorkingText(soil, locale));
    QStringList tipDepths;
    for (const std::size_t metre : averages.tipMetres)
        tipDepths.append(exact(log.metres[metre].depth, locale) + u" m"_s);
    report.NpMetres = u"A ponta está no metro de %1 m; Np é a média dos metros de %2."_s.arg(
        exact(log.metres[averages.tipMetre].depth, locale),
        tipDepths.size() > 1 ? tipDepths.mid(0, tipDepths.size() - 1).join(u", "_s) + u" e "_s + tipDepths.back()
                             : tipDepths.front());

    // The plots and the table of the capacity along the depth.
    const double Be = prepared.inputs.Be;
    const double length = prepared.inputs.De / 100;
    report.plot.log = log;
    report.plot.pile = PlottedPile{soil.headDepth, averages.tip, Be / 100};
    report.plot.curve = methodsAlongDepth(log, soil.headDepth, Be, 0.05, prepared.fixed);
    report.plot.curveDiameter = Be;
    report.plot.P = prepared.inputs.P;
    const PileResults &results = prepared.design.results;
    const CapacityAtLength pileRowFigures{length, averages.tip, averages.Nf, averages.Np,
                                          GeotechnicalCapacity{results.Pf, results.Pp, results.Pa}};
    if (const std::optional<AdoptedOnLog> &onLog = prepared.capacityOnLog) {
        report.plot.criterion = onLog->criterion;
        report.plot.atPile = CapacityPoint{averages.tip, length, onLog->methods};
    }

    report.figureCaption =
        u"Figura 2 — À esquerda, o perfil da sondagem %1: a classe de cada metro, N, o nível d'água e a estaca "
        "desenhada em escala (cabeça, ponta e diâmetro). À direita, Pa da estaca de Be = %2 cm com a ponta em cada "
        "profundidade que a sondagem permite, pelos três métodos, cada um com o seu traço e a sua marca no fundo dos "
        "metros (legenda no gráfico); P tracejado, o menor De em que Pa,adot (critério “%3”) atinge P e o ponto da "
        "estaca calculada em Pa,adot."_s.arg(fromUtf8(log.name), exact(Be, locale),
                                             fromUtf8(criterionInfo(report.plot.criterion).name));

    std::vector<CapacityAtLength> rows = capacityByMetre(log, soil.headDepth, Be, prepared.fixed);
    const auto pileRow = std::find_if(rows.begin(), rows.end(), [&](const CapacityAtLength &row) {
        return std::fabs(row.length - length) <= kDepthTolerance;
    });
    if (pileRow == rows.end()) {
        const auto after =
            std::find_if(rows.begin(), rows.end(), [&](const CapacityAtLength &row) { return row.length > length; });
        rows.insert(after, pileRowFigures);
    }
    const double P = prepared.inputs.P;
    std::optional<CapacityAtLength> firstCarrying;
    for (const CapacityAtLength &row : rows) {
        const bool carries = row.capacity.Pa >= P;
        if (carries && !firstCarrying)
            firstCarrying = row;
        report.capacity.append({metres(row.length, locale), metres(row.tip, locale), exact(row.Nf, locale),
                                exact(row.Np, locale), kilonewtons(row.capacity.Pf, locale),
                                kilonewtons(row.capacity.Pp, locale), kilonewtons(row.capacity.Pa, locale),
                                std::fabs(row.length - length) <= kDepthTolerance, carries});
    }
    const QString load = exact(P, locale);
    report.capacityNote =
        firstCarrying ? u"Na tabela, o menor comprimento com Pa ≥ P = %1 kN por Skempton é De = %2 m (ponta a %3 m). "
                        u"Pa não cresce "
                        "sempre com De: ao passar para uma camada mais mole, Np cai."_s.arg(
                            load, metres(firstCarrying->length, locale), metres(firstCarrying->tip, locale))
                      : u"Nenhum comprimento da tabela dá Pa ≥ P = %1 kN: a sondagem termina antes."_s.arg(load);
    report.methods = methodReportOf(prepared, locale);
    // The verdict may take another method's Pa than the table's.
    if (const std::optional<AdoptedOnLog> &onLog = prepared.capacityOnLog)
        report.capacityNote += u" A verificação Pa ≥ P usa o Pa de %1, o método adotado pelo critério “%2”."_s.arg(
            fromUtf8(methodInfo(onLog->adopted).name), fromUtf8(criterionInfo(onLog->criterion).name));
    return report;
}

} // namespace garno7
