#include "report/material_section.h"

#include "calc/materials.h"
#include "command/quantity_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

struct PendingRow {
    QString position, item, steelClass, count, diameter;
    FigureId unitLength, totalLength, linearMass, mass;
};

} // namespace

std::function<MaterialSummary(const FigureTable &)> pendingMaterials(PileFigures &figures)
{
    using enum Quantity;
    const PreparedCalculation &p = figures.prepared();
    const MaterialQuantities m = materialQuantities(p.design, p.block);
    FigureTable &t = figures.table();
    if (!p.block.Deb) {
        figures.setValue(Deb, 0);
        figures.forget(Deb);
    }
    for (const MaterialFigure &row : kMaterialFigures)
        figures.setValue(row.figure, m.values[indexOf(row.figure)]);

    QList<Deferred> working;
    // "Label: formula = numbers = value", the formula left out where an operand has no symbol.
    auto line = [&](Quantity quantity) {
        const Formula &formula = std::find_if(kMaterialFigures.begin(), kMaterialFigures.end(), [&](const auto &row) {
                                     return row.figure == quantity;
                                 })->formula;
        const Expression e = figures.expression(formula);
        const FigureId id = figures.of(quantity);
        t.equation(id, e);
        bool allNamed = true;
        forEachQuantity(formula, [&](Quantity operand) { allNamed = allNamed && !info(operand).symbol.empty(); });
        Deferred text;
        text << descriptionOf(quantity) + u": "_s;
        if (allNamed)
            text << symbolsOf(e) << u" = "_s;
        text << numbersOf(e) << u" = "_s << valueOf(id);
        working.append(text);
        return id;
    };
    auto massPerMetre = [&](Quantity quantity, double diameter) {
        if (linearMassOf(diameter).nominal) {
            figures.treatAsExact(quantity);
            return figures.of(quantity);
        }
        const Expression e = Expression::constant(constantInfo(Constant::SteelMassPerSquareMillimetre).value) *
                             Expression::constant(diameter).squared();
        const FigureId id = figures.of(quantity);
        t.equation(id, e);
        const QString d = figures.constantText(diameter);
        working.append(Deferred() << u"Massa por metro da barra ø%1: "_s.arg(d) << numbersOf(e) << u" = "_s
                                  << valueOf(id));
        working.append(Deferred() << u"ø%1 não está na tabela de massas nominais da ABNT NBR 7480:2007 que o "
                                     "programa traz: massa de uma seção circular de aço a %2 kg/m³."_s.arg(
                                         d, figures.constantText(7850)));
        return id;
    };

    std::optional<FigureId> volume;
    if (m.concreteVolume)
        volume = line(ConcreteVolume);

    QList<PendingRow> rows;
    auto item = [&](const BarItem &built) {
        const BarPosition &bar = *built.position;
        const QString steel = fromUtf8(steelClassName(built.steelClass));
        PendingRow row{fromUtf8(bar.position),
                       fromUtf8(bar.piece),
                       steel.isEmpty() ? u"—"_s : steel,
                       QString::number(built.count),
                       figures.constantText(built.diameter),
                       -1,
                       -1,
                       -1,
                       -1};
        row.unitLength = line(bar.unitLength);
        row.totalLength = line(bar.totalLength);
        row.linearMass = massPerMetre(bar.linearMass, built.diameter);
        row.mass = line(bar.mass);
        rows.append(row);
        return row.mass;
    };
    std::optional<FigureId> barsMass;
    std::optional<FigureId> stirrupsMass;
    if (m.longitudinalBars)
        barsMass = item(*m.longitudinalBars);
    if (m.stirrups)
        stirrupsMass = item(*m.stirrups);
    std::optional<FigureId> steel = barsMass ? barsMass : stirrupsMass;
    if (barsMass && stirrupsMass)
        steel = line(SteelMass);

    const QString pi = figures.constantText(constantInfo(Constant::Pi).value);
    QStringList assumptions = {
        u"Concreto: o fuste de comprimento De e seção Ap (π = %1). O trecho da estaca dentro do bloco (Deb) "
        "entra no concreto do bloco."_s.arg(pi),
        u"Barra longitudinal: de cob acima da ponta até o fim da ancoragem, Deb + lb acima da face inferior do "
        "bloco, onde a verificação da altura do bloco a termina: De − cob + Deb + lb, com lb antes do "
        "arredondamento."_s +
            (p.block.Deb ? QString() : u" Deb não informado: tomado como 0."_s),
        u"Estribo: o círculo do seu eixo, com a face externa no cobrimento: π (Be − 2 cob − øt/10), em cm."_s,
        withLocaleDecimals(u"Massas por metro: as nominais da ABNT NBR 7480:2007; para um diâmetro fora da tabela "
                           "que o programa traz, 0,00617·ø² kg/m, com ø em mm."_s,
                           figures.locale()),
        u"Aço: barras CA-50 (fyk = 500 MPa, o aço do dimensionamento) onde a ABNT NBR 7480:2007 faz barras do "
        "diâmetro; fios CA-60 onde só faz fios (ø5 só existe como fio CA-60); — onde a norma não tem o diâmetro."_s,
    };
    if (!m.longitudinalBars)
        assumptions.append(u"Barras longitudinais não calculadas: o comprimento resulta nulo ou negativo."_s);
    if (!m.stirrups)
        assumptions.append(u"Estribos não calculados: o cobrimento não deixa lugar para o estribo."_s);
    if (!m.concreteVolume)
        assumptions.append(u"Volume de concreto não calculado: De ou Ap não é positivo."_s);

    return [rows, steel, volume, working, assumptions](const FigureTable &settled) {
        MaterialSummary summary;
        for (const PendingRow &row : rows)
            summary.rows.append({row.position, row.item, row.steelClass, row.count, row.diameter,
                                 settled.number(row.unitLength), settled.number(row.totalLength),
                                 settled.number(row.linearMass), settled.number(row.mass)});
        if (steel)
            summary.steelMass = settled.number(*steel);
        if (volume)
            summary.concreteVolume = settled.numberWithUnit(*volume);
        for (const Deferred &text : working)
            summary.working.append(text.render(settled));
        summary.assumptions = assumptions;
        summary.leftOut = u"O resumo não inclui: o concreto e o aço do bloco de coroamento; o sobreconsumo de "
                          "concreto da escavação; emendas por traspasse das barras, ganchos e o traspasse que fecha "
                          "cada estribo; espaçadores, arame de amarração e perdas de corte."_s;
        return summary;
    };
}

} // namespace garno7
