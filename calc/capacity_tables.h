#pragma once

// The published coefficients of the two semi-empirical methods set beside
// Skempton's over a boring log, one row each with where it comes from: the
// original article and the book whose tables practice quotes it from. Every
// class of the log has a row in each method; where a method's table has no
// row for the class, the row says which of the table's rows it takes and why.
// docs/METHODS.md says which public text each value was checked against.
// Standard library only; texts are UTF-8 Portuguese.

#include "calc/boring_log.h"
#include "calc/sources.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace garno7 {

// A number a method's formulas use, with its meaning and source.
struct MethodConstant {
    double value;
    std::string_view unit;
    std::string_view meaning;
    Source source;
    Source quotedIn = {}; // the book the value is read from, where it is not the original
};

// ---------------------------------------------------------------- Décourt-Quaresma

// The rows of the table of the soil's coefficient C.
enum class DecourtSoil : std::uint8_t {
    Argila,
    SilteArgiloso,
    SilteArenoso,
    Areia,
};

struct DecourtSoilRow {
    DecourtSoil id;
    std::string_view name; // as the table names it
    double C;              // kPa
    Source source;
    Source quotedIn;
};

// clang-format off
inline constexpr std::array<DecourtSoilRow, 4> kDecourtSoils{{
    {DecourtSoil::Argila, "Argila", 120, {Document::DecourtQuaresma1978}, {Document::CintraAoki2010, "Tabela 1.6"}},
    {DecourtSoil::SilteArgiloso, "Silte argiloso (alteração de rocha)", 200, {Document::DecourtQuaresma1978},
     {Document::CintraAoki2010, "Tabela 1.6"}},
    {DecourtSoil::SilteArenoso, "Silte arenoso (alteração de rocha)", 250, {Document::DecourtQuaresma1978},
     {Document::CintraAoki2010, "Tabela 1.6"}},
    {DecourtSoil::Areia, "Areia", 400, {Document::DecourtQuaresma1978}, {Document::CintraAoki2010, "Tabela 1.6"}},
}};
// clang-format on

// The three families the factors α and β are given for.
enum class DecourtGroup : std::uint8_t {
    Argilas,
    SolosIntermediarios,
    Areias,
};

// α multiplies the tip's resistance, β the shaft's, for a bored pile without
// support fluid ("escavada em geral"). The table marks the β of bored piles
// as guidance only, for the few load tests behind them.
struct DecourtGroupRow {
    DecourtGroup id;
    std::string_view name;
    double alpha;
    double beta;
    Source source;
    Source alphaQuotedIn;
    Source betaQuotedIn;
};

// clang-format off
inline constexpr std::array<DecourtGroupRow, 3> kDecourtGroups{{
    {DecourtGroup::Argilas, "Argilas", 0.85, 0.80, {Document::Decourt1996}, {Document::CintraAoki2010, "Tabela 1.7"},
     {Document::CintraAoki2010, "Tabela 1.8"}},
    {DecourtGroup::SolosIntermediarios, "Solos intermediários", 0.60, 0.65, {Document::Decourt1996},
     {Document::CintraAoki2010, "Tabela 1.7"}, {Document::CintraAoki2010, "Tabela 1.8"}},
    {DecourtGroup::Areias, "Areias", 0.50, 0.50, {Document::Decourt1996}, {Document::CintraAoki2010, "Tabela 1.7"},
     {Document::CintraAoki2010, "Tabela 1.8"}},
}};
// clang-format on

// Each class of the log in the method's tables. `rule` is empty where the
// table names the class itself.
struct DecourtClassRow {
    SoilClass soil;
    DecourtSoil row; // of C
    DecourtGroup group;
    std::string_view rule;
};

// clang-format off
inline constexpr std::array<DecourtClassRow, kSoilClassCount> kDecourtClasses{{
    {SoilClass::Argila, DecourtSoil::Argila, DecourtGroup::Argilas, ""},
    {SoilClass::ArgilaSiltosa, DecourtSoil::Argila, DecourtGroup::Argilas,
     "A tabela de C não tem argila siltosa: usa a linha Argila, a fração principal do solo."},
    {SoilClass::ArgilaArenosa, DecourtSoil::Argila, DecourtGroup::Argilas,
     "A tabela de C não tem argila arenosa: usa a linha Argila, a fração principal do solo."},
    {SoilClass::SilteArgiloso, DecourtSoil::SilteArgiloso, DecourtGroup::SolosIntermediarios, ""},
    {SoilClass::SilteArenoso, DecourtSoil::SilteArenoso, DecourtGroup::SolosIntermediarios, ""},
    {SoilClass::AreiaArgilosa, DecourtSoil::Areia, DecourtGroup::Areias,
     "A tabela de C não tem areia argilosa: usa a linha Areia, a fração principal do solo."},
    {SoilClass::AreiaSiltosa, DecourtSoil::Areia, DecourtGroup::Areias,
     "A tabela de C não tem areia siltosa: usa a linha Areia, a fração principal do solo."},
    {SoilClass::Areia, DecourtSoil::Areia, DecourtGroup::Areias, ""},
}};
// clang-format on

// The shaft's stress r_L = 10 (N_L/3 + 1) kPa, the N of the shaft within its
// limits. The limit of 50 applies to displacement piles and to bored piles
// under bentonite; Strauss piles and open-air caissons, dug without a
// support fluid like the piles this program designs, keep the 1978 limit of
// 15, and so do they here.
inline constexpr MethodConstant kDecourtShaftStress{
    10, "kPa", "r_L = 10 (N_L/3 + 1) kPa.", {Document::Decourt1982}, {Document::CintraAoki2010}};
inline constexpr MethodConstant kDecourtShaftBlowsDivisor{
    3, "", "r_L = 10 (N_L/3 + 1) kPa.", {Document::Decourt1982}, {Document::CintraAoki2010}};
inline constexpr MethodConstant kDecourtLeastShaftN{
    3, "", "Um N do fuste menor que 3 é tomado como 3.", {Document::Decourt1982}, {Document::CintraAoki2010}};
inline constexpr MethodConstant kDecourtGreatestShaftN{
    15,
    "",
    "Um N do fuste maior que 15 é tomado como 15, o limite das estacas escavadas sem fluido de estabilização "
    "(Strauss e tubulões a céu aberto); o de 50 vale para estacas de deslocamento e escavadas com bentonita.",
    {Document::Decourt1982},
    {Document::CintraAoki2010}};

// ---------------------------------------------------------------- Aoki-Velloso

// K and the friction ratio α of each class of the log. The 1975 table has
// fifteen soils; the eight classes of the log are rows of it as they stand.
struct AokiSoilRow {
    SoilClass soil;
    std::string_view name; // as the table names it
    double K;              // kPa (the table gives MPa)
    double alphaPercent;   // %
    Source source;
    Source quotedIn;
};

// clang-format off
inline constexpr std::array<AokiSoilRow, kSoilClassCount> kAokiSoils{{
    {SoilClass::Argila, "Argila", 200, 6.0, {Document::AokiVelloso1975}, {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::ArgilaSiltosa, "Argila siltosa", 220, 4.0, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::ArgilaArenosa, "Argila arenosa", 350, 2.4, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::SilteArgiloso, "Silte argiloso", 230, 3.4, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::SilteArenoso, "Silte arenoso", 550, 2.2, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::AreiaArgilosa, "Areia argilosa", 600, 3.0, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::AreiaSiltosa, "Areia siltosa", 800, 2.0, {Document::AokiVelloso1975},
     {Document::CintraAoki2010, "Tabela 1.3"}},
    {SoilClass::Areia, "Areia", 1000, 1.4, {Document::AokiVelloso1975}, {Document::CintraAoki2010, "Tabela 1.3"}},
}};
// clang-format on

// The 1975 table gives F1 and F2 for Franki, steel and precast piles only;
// those of bored piles come from the updated table, F2 = 2 F1.
inline constexpr MethodConstant kAokiTipFactor{3.0,
                                               "",
                                               "F1 de estacas escavadas: divide a resistência de ponta do cone, K N.",
                                               {Document::CintraAoki2010, "Tabela 1.5"}};
inline constexpr MethodConstant kAokiShaftFactor{
    6.0,
    "",
    "F2 = 2 F1 de estacas escavadas: divide o atrito lateral do cone, α K N.",
    {Document::CintraAoki2010, "Tabela 1.5"}};
inline constexpr MethodConstant kPercent{100, "", "Passa α, em %, a uma razão.", {Document::Conversion}};

// ---------------------------------------------------------------- Both methods

// A bored pile's tip carries at most 20 % of its allowable load, so the
// allowable load is at most the shaft's resistance at failure over 0,8.
inline constexpr MethodConstant kTipShareLimit{
    1.25,
    "",
    "Estacas escavadas: a ponta leva no máximo 20 % da carga admissível, que fica limitada a 1,25 vez a "
    "resistência lateral na ruptura.",
    {Document::NBR6122_2022, "8.2.1.2", false}};

// ---------------------------------------------------------------- The steps as the report writes them

// One figure of a method: its symbol, its formula as printed, and what it
// rests on. calc/decourt_quaresma.cpp and calc/aoki_velloso.cpp work these
// out in this order and give every operand, so a report prints each formula
// with its numbers and a reader redoes it by hand.
struct MethodStep {
    std::string_view symbol;
    std::string_view formula;
    std::string_view unit;
    std::string_view description;
    Source source;
};

// clang-format off
inline constexpr std::array<MethodStep, 9> kDecourtSteps{{
    {"N_p", "(N₋₁ + N₀ + N₊₁)/3", "",
     "Média dos N do metro da ponta, do metro acima e do metro abaixo (os que a sondagem tem).",
     {Document::DecourtQuaresma1978}},
    {"r_P", "C·N_p", "kPa", "Resistência de ponta unitária; C do solo do metro da ponta.",
     {Document::DecourtQuaresma1978}},
    {"R_P", "α·r_P·A_p", "kN", "Resistência de ponta na ruptura; α do solo da ponta, estaca escavada em geral.",
     {Document::Decourt1996}},
    {"N_L", "Σ(N·ΔL)/ΣΔL", "",
     "Média dos N ao longo do fuste, cada N entre 3 e 15, sem os metros que entram em N_p (com eles se não sobra "
     "outro), ponderada pelo comprimento de fuste em cada metro.", {Document::Decourt1982}},
    {"r_L", "10·(N_L/3 + 1)", "kPa", "Atrito lateral unitário.", {Document::Decourt1982}},
    {"R_L", "r_L·U·Σ(β·ΔL)", "kN",
     "Resistência lateral na ruptura; β do solo de cada metro, estaca escavada em geral.", {Document::Decourt1996}},
    {"R", "R_L + R_P", "kN", "Carga de ruptura.", {Document::Conversion}},
    {"Pa", "R/2", "kN", "Carga admissível, fator de segurança global 2.", {Document::NBR6122_2022}},
    {"1,25·R_L", "1,25·R_L", "kN", "Limite da carga admissível de estacas escavadas: a ponta leva até 20 % dela.",
     {Document::NBR6122_2022, "8.2.1.2", false}},
}};

inline constexpr std::array<MethodStep, 7> kAokiSteps{{
    {"r_P", "K·N_p/F1", "kPa", "Resistência de ponta unitária; K e N do metro da ponta, F1 = 3,0.",
     {Document::AokiVelloso1975}},
    {"R_P", "r_P·A_p", "kN", "Resistência de ponta na ruptura.", {Document::AokiVelloso1975}},
    {"r_L", "α·K·N/F2", "kPa", "Atrito lateral unitário de cada metro; α e K do seu solo, F2 = 6,0.",
     {Document::AokiVelloso1975}},
    {"R_L", "U·Σ(r_L·ΔL)", "kN", "Resistência lateral na ruptura, metro a metro.", {Document::AokiVelloso1975}},
    {"R", "R_L + R_P", "kN", "Carga de ruptura.", {Document::Conversion}},
    {"Pa", "R/2", "kN", "Carga admissível, fator de segurança global 2.", {Document::NBR6122_2022}},
    {"1,25·R_L", "1,25·R_L", "kN", "Limite da carga admissível de estacas escavadas: a ponta leva até 20 % dela.",
     {Document::NBR6122_2022, "8.2.1.2", false}},
}};
// clang-format on

constexpr const DecourtSoilRow &decourtSoilRow(DecourtSoil row)
{
    return kDecourtSoils[static_cast<std::size_t>(row)];
}
constexpr const DecourtGroupRow &decourtGroupRow(DecourtGroup group)
{
    return kDecourtGroups[static_cast<std::size_t>(group)];
}
constexpr const DecourtClassRow &decourtClassRow(SoilClass soil)
{
    return kDecourtClasses[static_cast<std::size_t>(soil)];
}
constexpr const AokiSoilRow &aokiSoilRow(SoilClass soil)
{
    return kAokiSoils[static_cast<std::size_t>(soil)];
}

namespace detail {
constexpr bool capacityTablesInOrder()
{
    for (std::size_t i = 0; i < kDecourtSoils.size(); ++i)
        if (static_cast<std::size_t>(kDecourtSoils[i].id) != i)
            return false;
    for (std::size_t i = 0; i < kDecourtGroups.size(); ++i)
        if (static_cast<std::size_t>(kDecourtGroups[i].id) != i)
            return false;
    for (std::size_t i = 0; i < kSoilClassCount; ++i)
        if (static_cast<std::size_t>(kDecourtClasses[i].soil) != i || static_cast<std::size_t>(kAokiSoils[i].soil) != i)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::capacityTablesInOrder(), "one row per soil, class and group, in enum order");

} // namespace garno7
