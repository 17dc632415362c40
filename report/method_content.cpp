#include "report/method_content.h"

#include "calc/aoki_velloso.h"
#include "calc/decourt_quaresma.h"
#include "command/quantity_text.h"
#include "report/report_numbers.h"
#include "report/worked_figures.h"

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QString exact(double value, const QLocale &locale)
{
    return numberText(exactNumber(value), locale);
}

QString soilName(SoilClass soil)
{
    return fromUtf8(soilClassInfo(soil).name);
}

// A line of working is known once the digits are settled: each is written
// as a function of the settled table.
using Line = std::function<RichText(const FigureTable &)>;

// The figures of one method and the equations that link them.
struct Worked {
    FigureTable &table;
    QList<Line> lines;

    // "result = symbols = numbers = result with its unit".
    void equation(FigureId result, const Expression &expression)
    {
        table.equation(result, expression);
        lines.append([result, expression](const FigureTable &t) {
            return t.symbol(result) + u" = "_s + t.symbols(expression) + u" = "_s + t.numbers(expression) + u" = "_s +
                   t.numberWithUnit(result);
        });
    }
};

Expression fig(FigureId id)
{
    return Expression::figure(id);
}

// A length of shaft in a metre as the report prints lengths, to the tenth of
// a millimetre: a difference of depths carries no more.
double shaftLength(double metres)
{
    return printedToDecimals(metres, 4).value();
}

// The pile's section in m: U = π D, A = π D²/4.
struct Section {
    FigureId D, U, A;
};

Section sectionOf(Worked &w, double Be, double U, double A)
{
    Section s{w.table.exact(u"D"_s, Be / 100, u"m"_s), w.table.calculated(u"U"_s, U, u"m"_s),
              w.table.calculated(u"A"_s, A, u"m²"_s)};
    w.equation(s.U, Expression::pi() * fig(s.D));
    w.equation(s.A, Expression::pi() * fig(s.D).squared() / Expression::constant(4));
    return s;
}

struct Totals {
    FigureId shaft, tip, ultimate, allowable;
};

Totals totalsOf(Worked &w, FigureId shaft, FigureId tip, const MethodCapacity &capacity)
{
    Totals totals{shaft, tip, w.table.calculated(u"R"_s, capacity.ultimate, u"kN"_s),
                  w.table.calculated(u"Pa"_s, capacity.allowable, u"kN"_s)};
    w.equation(totals.ultimate, fig(shaft) + fig(tip));
    w.equation(totals.allowable, fig(totals.ultimate) / Expression::constant(2));
    return totals;
}

Totals decourtFigures(Worked &w, const DecourtCapacity &dq, double Be)
{
    FigureTable &t = w.table;
    const Section s = sectionOf(w, Be, dq.U, dq.Ap);
    // N_L: the shaft's limited N weighted by the length of shaft in each metre.
    Expression weighted = Expression::constant(0);
    Expression length = Expression::constant(0);
    bool first = true;
    for (const DecourtMetre &metre : dq.metres) {
        if (!metre.inShaftMean)
            continue;
        const Expression N = fig(t.exact(u"N"_s, metre.limitedN));
        const Expression dL = fig(t.exact(u"ΔL"_s, shaftLength(metre.shaftLength), u"m"_s));
        weighted = first ? N * dL : weighted + N * dL;
        length = first ? dL : length + dL;
        first = false;
    }
    const FigureId NL = t.calculated(u"NL"_s, dq.NL);
    w.equation(NL, weighted / length);
    const FigureId rL = t.calculated(u"rL"_s, dq.rL, u"kPa"_s);
    w.equation(rL, Expression::constant(10) * (fig(NL) / Expression::constant(3) + Expression::constant(1)));
    // Σ β ΔL over the metres the shaft crosses, each with the β of its soil.
    Expression betaLength = Expression::constant(0);
    double betaLengthValue = 0;
    first = true;
    for (const DecourtMetre &metre : dq.metres) {
        if (!(metre.shaftLength > 0))
            continue;
        const Expression term =
            fig(t.exact(u"β"_s, metre.beta)) * fig(t.exact(u"ΔL"_s, shaftLength(metre.shaftLength), u"m"_s));
        betaLength = first ? term : betaLength + term;
        betaLengthValue += metre.beta * shaftLength(metre.shaftLength);
        first = false;
    }
    const FigureId sumBeta = t.calculated(u"ΣβΔL"_s, betaLengthValue, u"m"_s);
    w.equation(sumBeta, betaLength);
    const FigureId shaft = t.calculated(u"RL"_s, dq.capacity.shaft, u"kN"_s);
    w.equation(shaft, fig(rL) * fig(s.U) * fig(sumBeta));

    Expression tipSum = Expression::constant(0);
    first = true;
    for (const DecourtMetre &metre : dq.metres) {
        if (!metre.inTipMean)
            continue;
        const Expression N = fig(t.exact(u"N"_s, metre.N));
        tipSum = first ? N : tipSum + N;
        first = false;
    }
    const FigureId Np = t.calculated(u"Np"_s, dq.Np);
    w.equation(Np, tipSum / Expression::constant(dq.tipMetreCount));
    const FigureId tip = t.calculated(u"RP"_s, dq.capacity.tip, u"kN"_s);
    w.equation(tip, fig(t.exact(u"α"_s, dq.alpha)) * fig(t.exact(u"C"_s, dq.C, u"kPa"_s)) * fig(Np) * fig(s.A));
    return totalsOf(w, shaft, tip, dq.capacity);
}

Totals aokiFigures(Worked &w, const AokiCapacity &av, double Be, QList<FigureId> &metreLoads)
{
    FigureTable &t = w.table;
    const Section s = sectionOf(w, Be, av.U, av.Ap);
    const FigureId F2 = t.exact(u"F2"_s, av.F2);
    Expression shaftSum = Expression::constant(0);
    double shaftSumValue = 0;
    bool first = true;
    for (const AokiMetre &metre : av.metres) {
        // r_L of the metre, α K N / F2, α as a fraction.
        const FigureId rL = t.calculated(u"rL"_s, metre.rL, u"kPa"_s);
        t.equation(rL, fig(t.exact(u"α"_s, metre.alphaPercent)) / Expression::constant(100) *
                           fig(t.exact(u"K"_s, metre.K, u"kPa"_s)) * fig(t.exact(u"N"_s, metre.N)) / fig(F2));
        metreLoads.append(rL);
        const Expression term = fig(rL) * fig(t.exact(u"ΔL"_s, shaftLength(metre.shaftLength), u"m"_s));
        shaftSum = first ? term : shaftSum + term;
        shaftSumValue += metre.rL * shaftLength(metre.shaftLength);
        first = false;
    }
    const FigureId sum = t.calculated(u"ΣrLΔL"_s, shaftSumValue, u"kN/m"_s);
    w.equation(sum, shaftSum);
    const FigureId shaft = t.calculated(u"RL"_s, av.capacity.shaft, u"kN"_s);
    w.equation(shaft, fig(s.U) * fig(sum));
    const FigureId tip = t.calculated(u"RP"_s, av.capacity.tip, u"kN"_s);
    w.equation(tip, fig(t.exact(u"K"_s, av.K, u"kPa"_s)) * fig(t.exact(u"Np"_s, av.Np)) / fig(t.exact(u"F1"_s, av.F1)) *
                        fig(s.A));
    return totalsOf(w, shaft, tip, av.capacity);
}

QString lengthText(double metres, const QLocale &locale)
{
    return numberText(printedToDecimals(metres, 4), locale);
}

MethodCapacity unknownCapacity(CapacityMethod method)
{
    constexpr double unknown = std::numeric_limits<double>::quiet_NaN();
    return capacityFrom(method, unknown, unknown);
}

} // namespace

MethodReport methodReportOf(const BoringLog &log, const PileOnLog &pile, const SkemptonOnLog &skempton,
                            CapacityCriterion criterion, const QLocale &locale)
{
    const auto decourt = decourtQuaresma(log, pile);
    const auto aoki = aokiVelloso(log, pile);
    const auto *sk = std::get_if<GeotechnicalCapacity>(&skempton);
    const auto *dq = std::get_if<DecourtCapacity>(&decourt);
    const auto *av = std::get_if<AokiCapacity>(&aoki);

    MethodReport report;
    report.capacities.byMethod = {
        sk ? capacityFrom(CapacityMethod::Skempton, sk->Pf, sk->Pp) : skemptonUnknown(),
        dq ? dq->capacity : unknownCapacity(CapacityMethod::DecourtQuaresma),
        av ? av->capacity : unknownCapacity(CapacityMethod::AokiVelloso),
    };
    const MethodComparison &capacities = report.capacities;
    const bool anyWorkedOut = std::any_of(capacities.byMethod.begin(), capacities.byMethod.end(),
                                          [](const MethodCapacity &method) { return method.known(); });
    const CapacityMethod adopted = adoptedCapacity(capacities, criterion).method;

    // Each method's figures in a table of its own: a symbol means one thing
    // within a method, and R_L is another number in the next.
    FigureTable skTable(locale), dqTable(locale), avTable(locale);
    Worked skemptonWork{skTable, {}}, decourtWork{dqTable, {}}, aokiWork{avTable, {}};
    std::optional<Totals> skTotals, dqTotals, avTotals;
    if (sk)
        skTotals = totalsOf(skemptonWork, skTable.calculated(u"Pf"_s, sk->Pf, u"kN"_s),
                            skTable.calculated(u"Pp"_s, sk->Pp, u"kN"_s), capacities[CapacityMethod::Skempton]);
    if (dq)
        dqTotals = decourtFigures(decourtWork, *dq, pile.Be);
    QList<FigureId> aokiLoads;
    if (av)
        avTotals = aokiFigures(aokiWork, *av, pile.Be, aokiLoads);
    for (FigureTable *table : {&skTable, &dqTable, &avTable})
        table->settle();

    report.introduction =
        u"A estaca calculada (Be = %1 cm, De = %2 m, cabeça a %3 m, ponta a %4 m) pelos três métodos: RL, a "
        "resistência do fuste na ruptura; RP, a da ponta; R = RL + RP; Pa = R/2 (ABNT NBR 6122:2022, fator de "
        "segurança global 2). Os resultados do item 6 são os de Skempton."_s.arg(
            exact(pile.Be, locale), lengthText(pile.length, locale), lengthText(pile.headDepth, locale),
            lengthText(pile.tipDepth(), locale));
    const auto row = [&](CapacityMethod method, const FigureTable &t, const std::optional<Totals> &totals,
                         const QString &notWorkedOut, const QString &source) {
        MethodRow line{fromUtf8(methodInfo(method).name), {}, {}, {}, {}, source, {},
                       anyWorkedOut && method == adopted};
        if (totals) {
            line.shaft = t.number(totals->shaft).plainText();
            line.tip = t.number(totals->tip).plainText();
            line.ultimate = t.number(totals->ultimate).plainText();
            line.allowable = t.number(totals->allowable).plainText();
        } else {
            line.notWorkedOut = notWorkedOut;
        }
        return line;
    };
    const auto refusal = [](const auto &outcome) {
        const auto *refused = std::get_if<CapacityRefusal>(&outcome);
        return refused ? QString::fromStdString(refused->text) : QString();
    };
    report.rows = {
        row(CapacityMethod::Skempton, skTable, skTotals, sk ? QString() : std::get<QString>(skempton),
            u"passos 1 a 8 com Nf e Np da sondagem; Skempton (1959), NAVFAC DM-7"_s),
        row(CapacityMethod::DecourtQuaresma, dqTable, dqTotals, refusal(decourt),
            u"C: Décourt e Quaresma (1978); α e β: Décourt (1996); Cintra e Aoki (2010), Tabelas 1.6 a 1.8"_s),
        row(CapacityMethod::AokiVelloso, avTable, avTotals, refusal(aoki),
            u"K e α: Aoki e Velloso (1975), Cintra e Aoki (2010), Tabela 1.3; F1 e F2: idem, Tabela 1.5"_s),
    };
    const QString criterionName = fromUtf8(criterionInfo(criterion).name);
    report.adoption =
        anyWorkedOut
            ? u"Adotado na verificação Pa ≥ P: %1, pelo critério “%2”."_s.arg(fromUtf8(methodInfo(adopted).name),
                                                                              criterionName)
            : u"Critério da verificação Pa ≥ P: “%1”; nenhum método dá Pa para esta estaca."_s.arg(criterionName);

    const auto rendered = [](const Worked &w) {
        QList<RichText> lines;
        for (const Line &line : w.lines)
            lines.append(line(w.table));
        return lines;
    };
    if (sk) {
        MethodWorking skWorking{u"Skempton"_s, rendered(skemptonWork), {}, {}, {}};
        skWorking.notes.append(u"Pf e Pp dos passos 5 e 7 do item 4."_s);
        report.methods.append(skWorking);
    }
    if (dq) {
        MethodWorking dqWorking{u"Décourt-Quaresma"_s, rendered(decourtWork), {}, {}, {}};
        dqWorking.columns = {u"Prof. (m)"_s, u"N"_s, u"Classe"_s, u"N em NL"_s, u"β"_s, u"ΔL (m)"_s, u"Np"_s};
        for (const DecourtMetre &metre : dq->metres)
            dqWorking.metres.append({exact(metre.depth, locale), exact(metre.N, locale), soilName(metre.soil),
                                     metre.inShaftMean ? exact(metre.limitedN, locale) : u"—"_s,
                                     metre.shaftLength > 0 ? exact(metre.beta, locale) : u"—"_s,
                                     metre.shaftLength > 0 ? lengthText(metre.shaftLength, locale) : u"—"_s,
                                     metre.inTipMean ? u"sim"_s : QString()});
        dqWorking.notes.append(u"N em NL: o N do metro entre 3 e 15, fora dos metros de Np; C e α da ponta: %1."_s.arg(
            soilName(dq->tipSoil)));
        if (dq->shaftMeanTakesTipMetres)
            dqWorking.notes.append(u"A estaca é tão curta que todos os metros do fuste entram em Np; NL os toma."_s);
        if (dq->tipMetreCount < 3)
            dqWorking.notes.append(
                u"A sondagem não tem metro abaixo da ponta: Np é a média de %1 metros."_s.arg(dq->tipMetreCount));
        report.methods.append(dqWorking);
    }
    if (av) {
        MethodWorking avWorking{u"Aoki-Velloso"_s, rendered(aokiWork), {}, {}, {}};
        avWorking.columns = {u"Prof. (m)"_s, u"N"_s, u"Classe"_s, u"K (kPa)"_s, u"α (%)"_s, u"ΔL (m)"_s, u"rL (kPa)"_s};
        for (int i = 0; i < static_cast<int>(av->metres.size()); ++i) {
            const AokiMetre &metre = av->metres[static_cast<std::size_t>(i)];
            avWorking.metres.append({exact(metre.depth, locale), exact(metre.N, locale), soilName(metre.soil),
                                     exact(metre.K, locale), exact(metre.alphaPercent, locale),
                                     lengthText(metre.shaftLength, locale), avTable.number(aokiLoads[i]).plainText()});
        }
        avWorking.notes.append(u"rL = α·K·N/F2 em cada metro; K e N da ponta: %1."_s.arg(soilName(av->tipSoil)));
        report.methods.append(avWorking);
    }
    return report;
}

std::optional<MethodReport> methodReportOf(const PreparedCalculation &prepared, const QLocale &locale)
{
    if (!prepared.soilFromLog || !prepared.capacityOnLog)
        return std::nullopt;
    const PileOnLog pile{prepared.inputs.Be, prepared.soilFromLog->headDepth, prepared.inputs.De / 100};
    const PileResults &results = prepared.design.results;
    return methodReportOf(*prepared.soilFromLog->site.log, pile,
                          GeotechnicalCapacity{results.Pf, results.Pp, results.Pa}, prepared.capacityOnLog->criterion,
                          locale);
}

MethodReport methodReportOf(const PileSite &site, double Be, double De, const BlockLevels &block,
                            CapacityCriterion criterion, const QLocale &locale)
{
    const auto soil = soilFromLog(site, De, block, locale);
    const auto *fromLog = std::get_if<SoilFromLog>(&soil);
    const PileOnLog pile{Be, fromLog ? fromLog->headDepth : headDepthOf(site, block), De / 100};
    SkemptonOnLog skempton = fromLog ? QString() : std::get<QString>(soil);
    if (fromLog) {
        const SoilAverages &averages = fromLog->averages;
        if (const std::optional<GeotechnicalCapacity> capacity = geotechnicalCapacity(Be, De, averages.Nf, averages.Np))
            skempton = *capacity;
        else
            skempton = u"os passos 1 a 8 não dão Pa com Nf = %1 e Np = %2"_s.arg(exact(averages.Nf, locale),
                                                                                 exact(averages.Np, locale));
    }
    return methodReportOf(*site.log, pile, skempton, criterion, locale);
}

} // namespace garno7
