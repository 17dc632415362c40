#pragma once

// Dimensionar's side of the window's fields: the loads read from them, the
// candidate lists as text, and the chosen pile written back.
//
//   FieldStore -> readSearchLoads() -> searchDesigns() (calc/design_search.h)
//     -> a proposal -> writeProposal() -> FieldStore -> Calcular

#include "calc/design_search.h"
#include "command/field_store.h"
#include "command/message.h"
#include "command/modRun.h"

#include <QLocale>
#include <QString>

#include <array>
#include <variant>
#include <vector>

namespace garno7 {

// γf, P, M, Nf, Np and cob read as Calcular reads them, and Hb and Deb when
// they read as numbers; with a boring log attached, the log and the head's
// depth in it instead of Nf and Np. The first field that does not read, or a load the
// search cannot take (P not positive, Nf or Np negative), is named.
std::variant<SearchLoads, PreparationFailure> readSearchLoads(const FieldStore &fields, const QLocale &locale);

// The critical message of a Dimensionar that cannot start: "Não é possível
// dimensionar", then the cause.
Message designFailureMessage(const PreparationFailure &failure);

// "25; 30; 12,5": numbers of the locale separated by semicolons (the comma
// is a decimal separator in Portuguese); blanks and empty items are ignored.
// A piece that is not a number is named: "“1O” não é um número".
std::variant<std::vector<double>, QString> readNumberList(const QString &text, const QLocale &locale);

// The list as readNumberList() reads it back, each value in its shortest form.
QString numberListText(const std::vector<double> &values, const QLocale &locale);

// What a proposal is judged by beside its dimensions, in the dialog's
// columns and the schedule's alike, each with the places it is shown with
// (formatDecimals).
struct ProposalFigure {
    QStringView column;  // the schedule's column
    QStringView heading; // the dialog's column
    int decimals;
    double (*value)(const PileProposal &);
};

inline const std::array<ProposalFigure, 7> kProposalFigures{{
    {u"custo", u"Custo (R$)", 2, [](const PileProposal &p) { return p.cost.total(); }},
    {u"volume_m3", u"Concreto (m³)", 2, [](const PileProposal &p) { return p.concreteVolume(); }},
    {u"aco_kg", u"Aço (kg)", 1, [](const PileProposal &p) { return p.steelMass(); }},
    {u"taxa_aco", u"Taxa (kg/m³)", 1, [](const PileProposal &p) { return p.steelRate(); }},
    {u"De_Be", u"De/Be", 1, [](const PileProposal &p) { return p.slenderness(); }},
    {u"ponta_pct", u"Ponta (%)", 1, [](const PileProposal &p) { return p.tipShare(); }},
    {u"sigma_m", u"σm (MPa)", 2, [](const PileProposal &p) { return p.meanStress(); }},
}};

// Be, De, øl and øt of `pile` into their fields, each in the shortest form
// that reads back as the same number.
void writeProposal(FieldStore &fields, const PileInputs &pile, const QLocale &locale);

} // namespace garno7
