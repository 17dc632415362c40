#include "report/report_content.h"

#include "calc/calculation_steps.h"
#include "calc/criteria.h"
#include "calc/decimal_rounding.h"
#include "calc/verdict_text.h"
#include "command/quantity_text.h"
#include "report/check_section.h"
#include "report/step_section.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QList<DataRow> dataRows(const PreparedCalculation &p, std::span<const QuantityInfo> rows, const FigureTable &t)
{
    QList<DataRow> data;
    for (const QuantityInfo &row : rows) {
        QString value = row.role == Role::Input ? p.typed[row.id] : t.constantText(p.fixed.*row.fixed);
        if (p.soilFromLog && (row.id == Quantity::Nf || row.id == Quantity::Np))
            value += u" (sondagem %1, item 4.2)"_s.arg(fromUtf8(p.soilFromLog->site.log->name));
        data.append({symbolText(fromUtf8(row.symbol)), descriptionOf(row.id), reportUnitOf(row.id), value});
    }
    return data;
}

// The drawing's labels: a dimension given prints as typed ("De = 1000 cm",
// as the data table shows it), one not given its bare symbol.
std::function<PileDrawing(const FigureTable &)> pendingDrawing(PileFigures &figures)
{
    using enum Quantity;
    std::array<std::optional<FigureId>, kFieldCount> ids;
    for (const Quantity q : {Bb, Be, De, Hb, Deb, Det, P, M, Nf, Np, Alfaf, Alfap, Nl, Fil, Fit, st, cob})
        ids[indexOf(q)] = figures.find(q);
    const PreparedCalculation &p = figures.prepared();
    PileDrawing geometry;
    geometry.diameter = p.inputs.Be;
    geometry.length = p.inputs.De;
    geometry.coverDepth = p.inputs.cob;
    geometry.barDiameter = p.inputs.Fil;
    geometry.stirrupDiameter = p.inputs.Fit;
    geometry.barCircleRadius = p.design[r];
    geometry.barCount = p.design.results.Nl;
    geometry.decimalPoint = figures.locale().decimalPoint().front();
    geometry.blockSide = p.values[indexOf(Bb)];
    geometry.blockHeight = p.values[indexOf(Hb)];
    geometry.embedment = p.values[indexOf(Deb)];
    geometry.blockTop = p.values[indexOf(Det)];
    std::array<QString, kInputCount> typed;
    for (const QuantityInfo &row : inputQuantities())
        typed[indexOf(row.id)] = p.typed[row.id].trimmed();
    return [ids, geometry, typed](const FigureTable &t) {
        auto named = [&](Quantity q) {
            if (!ids[indexOf(q)])
                return formulaText(symbolOf(q));
            if (info(q).role != Role::Input)
                return t.named(*ids[indexOf(q)]);
            const QString unit = reportUnitOf(q);
            RichText text = formulaText(symbolOf(q)) + u" = "_s + typed[indexOf(q)];
            return unit.isEmpty() ? text : text + (QChar(0x00A0) + unit);
        };
        auto number = [&](Quantity q) {
            return info(q).role == Role::Input ? RichText(typed[indexOf(q)]) : t.number(*ids[indexOf(q)]);
        };
        PileDrawing d = geometry;
        d.Bb = named(Bb);
        d.Be = named(Be);
        d.De = named(De);
        d.Hb = named(Hb);
        d.Deb = named(Deb);
        d.Det = named(Det);
        d.P = named(P);
        d.M = named(M);
        d.shaftSoil = named(Nf) + u"; "_s + named(Alfaf);
        d.tipSoil = named(Np) + u"; "_s + named(Alfap);
        d.bars = number(Nl) + u" ø"_s + number(Fil);
        d.reinforcement = d.bars + u" — estribos ø"_s + number(Fit) + u" c/"_s + number(st);
        d.cover = named(cob);
        return d;
    };
}

VerdictLines verdictLines(const PreparedCalculation &p, const QLocale &locale)
{
    const Verdict verdict = verdictOf(p.checks);
    const std::string point = locale.decimalPoint().toStdString();
    VerdictLines lines{fromUtf8(verdictHeadline(verdict.outcome)), {}, verdict.outcome == VerdictOutcome::Fails};
    for (const std::string &item : verdictItems(verdict, p.values, point))
        lines.items.append(QString::fromStdString(item));
    return lines;
}

// Why the method's concrete, fck 12 MPa with γc 1,4, is not an error: its
// 0,8 fcd is the 0,85 fcd of the bored pile's concrete under NBR 6122
// (C25 with γc 3,1 without fluid). And the project's criteria, and where
// the steel is needed by the mean stress.
QStringList structuralNotes(const PreparedCalculation &p, const QLocale &locale)
{
    const std::string point = locale.decimalPoint().toStdString();
    const auto n = [&](double value, int decimals) {
        return QString::fromStdString(plainText(roundedToDecimals(value, decimals), point.front()));
    };
    const PileTypeInfo &pile = pileTypeInfo(p.criteria.pileType);
    const QString pileName = fromUtf8(pile.name).toLower();
    const double stress = p.values[indexOf(Quantity::MeanStress)];
    QStringList notes;
    notes.append(u"O concreto do método, fck = %1 MPa com γc = %2, não é uma classe da ABNT NBR 6118 para estruturas: "
                 "é o concreto de uma estaca %3 pela Tabela 4 da ABNT NBR 6122:2022 (item não confirmado): a tensão "
                 "de cálculo do método, 0,8 × %1 / %2 = %4 MPa, é a de C%5 com γc = %6, 0,85 × %5 / %6 = %7 MPa."_s.arg(
                     n(p.fixed.fck, 0), n(p.fixed.Gamac, 2), pileName, n(0.8 * p.fixed.fck / p.fixed.Gamac, 2),
                     n(pile.fck, 0), n(pile.gammaC, 1), n(0.85 * pile.fck / pile.gammaC, 2)));
    notes.append(u"Critérios do projeto: estaca %1; classe de agressividade ambiental %2; agregado de dimensão "
                 "máxima %3 mm; limpeza da ponta %4."_s.arg(
                     pileName, fromUtf8(aggressivenessInfo(p.criteria.aggressiveness).name),
                     n(p.criteria.aggregateSize, 1), p.criteria.tipCleaned ? u"garantida"_s : u"não garantida"_s));
    // The section is checked under the one pair of loads typed; a smaller
    // compression with the same moment can govern bending, and the program
    // cannot know it: the report says so where the design values begin.
    notes.append(u"Uma combinação de ações: Pd = γf × P com Md = γf × |M| (ao menos o momento mínimo), como foram "
                 "digitados. Outra combinação que a estrutura dê à estaca, como a de menor força normal com o mesmo "
                 "momento, que pode governar a flexão, não é verificada aqui: cada uma se calcula à parte."_s);
    if (!std::isnan(stress)) {
        const bool within = stress <= pile.stressLimit;
        const QString where =
            within ? u"pela tabela, só a ligação ao bloco precisa de armadura, numa extensão de "
                     "%1 m, com ao menos %2 % da seção."_s.arg(n(pile.reinforcedLength, 0), n(pile.minimumSteel, 1))
                   : u"a estaca precisa de armadura em todo o comprimento."_s;
        notes.append(u"Tensão média σm = P/Ap = %1 MPa %2 σlim = %3 MPa (ABNT NBR 6122:2022, Tabela 4, item não "
                     "confirmado): %4 O resumo de materiais conta a armadura do método, em todo o comprimento."_s.arg(
                         n(stress, 2), within ? u"≤"_s : u">"_s, n(pile.stressLimit, 0), where));
    }
    for (QString &note : notes)
        note = withLocaleDecimals(note, locale);
    return notes;
}

QList<ReportStep> rendered(const QList<PendingStep> &pending, const FigureTable &t)
{
    QList<ReportStep> steps;
    for (const PendingStep &step : pending) {
        ReportStep out{step.number, step.title, step.formula.render(t), {}};
        for (const Deferred &line : step.working)
            out.working.append(line.render(t));
        steps.append(out);
    }
    return steps;
}

} // namespace

QString groupTitle(CheckGroup group)
{
    switch (group) {
    case CheckGroup::Capacity:
        return u"Capacidade"_s;
    case CheckGroup::Reinforcement:
        return u"Armadura"_s;
    case CheckGroup::Detailing:
        break;
    }
    return u"Detalhamento"_s;
}

ReportContent reportContent(const PreparedCalculation &prepared, const QLocale &locale)
{
    PileFigures figures(prepared, locale);
    // Data first, so that they print as typed wherever they appear.
    for (const QuantityInfo &row : inputQuantities())
        figures.find(row.id);
    for (const QuantityInfo &row : fixedQuantities())
        figures.find(row.id);

    const QList<PendingStep> geotechnical = pendingSteps(figures, 1, kLastGeotechnicalStep);
    const QList<PendingStep> structural =
        pendingSteps(figures, kLastGeotechnicalStep + 1, static_cast<int>(kSteps.size()));
    const QList<PendingCheck> checks = pendingChecks(figures);
    const auto drawing = pendingDrawing(figures);
    // Last: the material summary takes a Deb not given as 0.
    const auto materials = pendingMaterials(figures);
    std::array<FigureId, kResultCount> results{};
    for (std::size_t i = 0; i < kResultCount; ++i)
        results[i] = figures.of(resultQuantities()[i].id);

    FigureTable &t = figures.table();
    t.settle();

    ReportContent content;
    content.inputs = dataRows(prepared, inputQuantities(), t);
    content.fixedParameters = dataRows(prepared, fixedQuantities(), t);
    content.drawing = drawing(t);
    content.conventions = conventions(locale);
    content.boringLog = logReportOf(prepared, locale);
    content.geotechnicalSteps = rendered(geotechnical, t);
    content.structuralSteps = rendered(structural, t);
    content.structuralNotes = structuralNotes(prepared, locale);
    for (std::size_t i = 0; i < kResultCount; ++i) {
        const QuantityInfo &row = resultQuantities()[i];
        content.results.append({symbolText(fromUtf8(row.symbol)), descriptionOf(row.id), t.number(results[i]),
                                reportUnitOf(row.id), stepGiving(row.id)->number});
    }
    for (const PendingCheck &pending : checks) {
        const DesignCheck &check = *pending.check;
        const CheckRule &rule = check.rule();
        CheckRow row;
        row.id = check.id;
        row.group = rule.group;
        row.status = check.status;
        row.rule = formulaText(withLocaleDecimals(fromUtf8(rule.name), locale));
        row.description = withLocaleDecimals(fromUtf8(rule.description), locale);
        for (const Deferred &line : pending.working)
            row.working.append(line.render(t));
        row.source = fromUtf8(sourceText(rule.source));
        row.shortSource = fromUtf8(shortSourceText(rule.source));
        row.statusText = statusText(check);
        content.checks.append(row);
    }
    content.verdict = verdictLines(prepared, locale);
    content.materials = materials(t);
    content.constants = constantRows(locale);
    content.references = references(content.boringLog.has_value());
    return content;
}

} // namespace garno7
