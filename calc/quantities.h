#pragma once

// Every quantity of one pile, named once. The window's fields and captions,
// the results file, the report, the document keys and the spreadsheet
// columns are all built by walking this table; nothing else spells a
// quantity's symbol, unit or description. Standard library only: texts are
// UTF-8.

#include "calc/pile_design.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace garno7 {

// Inputs in the window's Tab order, the fixed parameters, then the results in
// the order the results are listed everywhere (window, report, spreadsheet).
// clang-format off
enum class Quantity : std::uint8_t {
    Bb, Be, De, Hb, Deb, Det, Gamaf, P, M, Nf, Np, Fil, Fit, cob,
    Alfaf, Alfap, Gamac, fck, Gamas, fyk,
    Af, Ap, cf, cp, Pf, Pp, Pa, Pd, As, Nl, sl, st, Nt, lb,
    // Values worked out on the way, shown by the report only.
    omega, fcd, e, Nd, fyd, AsCalc, AsMin, Abar, r, C, fctm, fctk, fctd, fbd,
    NlCalc, slCalc, stCalc, NtCalc, lbCalc,
    // Figures of the design checks.
    AsPlaced, SteelRatio, AsMinForce, AsMinSection, AsMinStandard, AxisSpacing, ClearSpacing,
    BarDiameterLimit, StirrupDiameterLimit, StirrupSpacingLimit, BlockHeightNeeded,
    // Figures of the pile rules and the limits the project's criteria set.
    MeanStress, StressLimit, ReinforcedLength, TipShareLimit, SlendernessLength, Md, M1dMin, MRd, NeutralAxis,
    PileFck, PileGammaC, CoverMinimum, AggregateSize, AggregateSpacing, PaAdopted, PfAdopted,
    // Figures of the material summary.
    ConcreteVolume, BarLength, BarsLength, BarLinearMass, BarsMass,
    StirrupLength, StirrupsLength, StirrupLinearMass, StirrupsMass, SteelMass,
};
// clang-format on

inline constexpr std::size_t kInputCount = 14;
inline constexpr std::size_t kFixedCount = 6;
inline constexpr std::size_t kResultCount = 14;
// The quantities with a field in the window: inputs, fixed parameters, results.
inline constexpr std::size_t kFieldCount = kInputCount + kFixedCount + kResultCount;
inline constexpr std::size_t kIntermediateCount = 56;
inline constexpr std::size_t kQuantityCount = kFieldCount + kIntermediateCount;
static_assert(kQuantityCount == kQuantityCountForDesign, "PileDesign holds a value of every quantity");

enum class Role : std::uint8_t {
    Input,        // typed by the user
    Fixed,        // fixed design parameter
    Result,       // calculated
    Intermediate, // worked out on the way, or a figure of a check or of the materials
};

// How a value is shown in the window and written to files.
enum class DisplayFormat : std::uint8_t {
    AsTyped,     // inputs: the text exactly as typed
    Shortest,    // fixed parameters: the shortest decimal form ("1,15")
    Whole,       // whole number, halves away from zero
    TwoDecimals, // two decimals, halves away from zero
    Count,       // an integer result
    Length,      // an integer result in cm
};

struct QuantityInfo {
    Quantity id;
    std::string_view key;         // the name in code and in window object names ("Gamaf" gives "txtGamaf")
    std::string_view column;      // spreadsheet column and document key, ASCII ("gf")
    std::string_view symbol;      // as an engineer writes it ("γf")
    std::string_view unit;        // empty for none
    std::string_view description; // Portuguese, sentence case
    Role role;
    DisplayFormat format;
    int fileLine; // line of GARNO7.TXT, 1..14; 0 when not written there
    // Where the value lives; exactly one is set for a numeric quantity, none
    // for the inputs that only pass through (Bb, Hb, Deb, Det).
    double PileInputs::*input = nullptr;
    double FixedParameters::*fixed = nullptr;
    double PileResults::*real = nullptr;
    std::int16_t PileResults::*integer = nullptr;
};

// clang-format off
inline constexpr std::array<QuantityInfo, kQuantityCount> kQuantities{{
    {Quantity::Bb,    "Bb",    "Bb",    "Bb",  "cm",   "Lado do bloco",                                      Role::Input, DisplayFormat::AsTyped, 4},
    {Quantity::Be,    "Be",    "Be",    "Be",  "cm",   "Diâmetro da estaca",                                 Role::Input, DisplayFormat::AsTyped, 1, &PileInputs::Be},
    {Quantity::De,    "De",    "De",    "De",  "cm",   "Comprimento da estaca",                              Role::Input, DisplayFormat::AsTyped, 2, &PileInputs::De},
    {Quantity::Hb,    "Hb",    "Hb",    "Hb",  "cm",   "Altura do bloco",                                    Role::Input, DisplayFormat::AsTyped, 3},
    {Quantity::Deb,   "Deb",   "Deb",   "Deb", "cm",   "Penetração da estaca no bloco",                      Role::Input, DisplayFormat::AsTyped, 6},
    {Quantity::Det,   "Det",   "Det",   "Det", "cm",   "Distância do solo ao topo do bloco",                 Role::Input, DisplayFormat::AsTyped, 5},
    {Quantity::Gamaf, "Gamaf", "gf",    "γf",  "",     "Coeficiente de majoração das ações",                 Role::Input, DisplayFormat::AsTyped, 0, &PileInputs::Gamaf},
    {Quantity::P,     "P",     "P",     "P",   "kN",   "Carga axial",                                        Role::Input, DisplayFormat::AsTyped, 0, &PileInputs::P},
    {Quantity::M,     "M",     "M",     "M",   "kN·m", "Momento fletor",                                     Role::Input, DisplayFormat::AsTyped, 0, &PileInputs::M},
    {Quantity::Nf,    "Nf",    "Nf",    "Nf",  "bpf",  "Número médio de golpes SPT no fuste",                Role::Input, DisplayFormat::AsTyped, 0, &PileInputs::Nf},
    {Quantity::Np,    "Np",    "Np",    "Np",  "bpf",  "Número médio de golpes SPT na ponta",                Role::Input, DisplayFormat::AsTyped, 0, &PileInputs::Np},
    {Quantity::Fil,   "Fil",   "ol",    "øl",  "mm",   "Diâmetro das barras longitudinais",                  Role::Input, DisplayFormat::AsTyped, 7, &PileInputs::Fil},
    {Quantity::Fit,   "Fit",   "ot",    "øt",  "mm",   "Diâmetro dos estribos",                              Role::Input, DisplayFormat::AsTyped, 8, &PileInputs::Fit},
    {Quantity::cob,   "cob",   "cob",   "cob", "cm",   "Cobrimento da armadura",                             Role::Input, DisplayFormat::AsTyped, 9, &PileInputs::cob},

    {Quantity::Alfaf, "Alfaf", "af",    "αf",  "",     "Razão entre o N SPT e a coesão no fuste",            Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::Alfaf},
    {Quantity::Alfap, "Alfap", "ap",    "αp",  "",     "Razão entre o N SPT e a coesão na ponta",            Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::Alfap},
    {Quantity::Gamac, "Gamac", "gc",    "γc",  "",     "Coeficiente de ponderação da resistência do concreto", Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::Gamac},
    {Quantity::fck,   "fck",   "fck",   "fck", "MPa",  "Resistência característica do concreto à compressão", Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::fck},
    {Quantity::Gamas, "Gamas", "gs",    "γs",  "",     "Coeficiente de ponderação da resistência do aço",    Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::Gamas},
    {Quantity::fyk,   "fyk",   "fyk",   "fyk", "MPa",  "Resistência característica do aço ao escoamento",    Role::Fixed, DisplayFormat::Shortest, 0, nullptr, &FixedParameters::fyk},

    {Quantity::Af, "Af", "Af", "Af", "cm²", "Área lateral do fuste",                              Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Af},
    {Quantity::Ap, "Ap", "Ap", "Ap", "cm²", "Área da ponta",                                      Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Ap},
    {Quantity::cf, "cf", "cf", "cf", "kPa", "Coesão do fuste",                                    Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::cf},
    {Quantity::cp, "cp", "cp", "cp", "kPa", "Coesão da ponta",                                    Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::cp},
    {Quantity::Pf, "Pf", "Pf", "Pf", "kN",  "Carga última do fuste",                              Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Pf},
    {Quantity::Pp, "Pp", "Pp", "Pp", "kN",  "Carga última da ponta",                              Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Pp},
    {Quantity::Pa, "Pa", "Pa", "Pa", "kN",  "Carga admissível",                                   Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Pa},
    {Quantity::Pd, "Pd", "Pd", "Pd", "kN",  "Carga de cálculo",                                   Role::Result, DisplayFormat::Whole,       0,  nullptr, nullptr, &PileResults::Pd},
    {Quantity::As, "As", "As", "As", "cm²", "Área da armadura longitudinal",                      Role::Result, DisplayFormat::TwoDecimals, 0,  nullptr, nullptr, &PileResults::As},
    {Quantity::Nl, "Nl", "Nl", "Nl", "",    "Número de barras longitudinais",                     Role::Result, DisplayFormat::Count,       10, nullptr, nullptr, nullptr, &PileResults::Nl},
    {Quantity::sl, "sl", "sl", "sl", "cm",  "Espaçamento das barras longitudinais, entre eixos",  Role::Result, DisplayFormat::Count,       11, nullptr, nullptr, nullptr, &PileResults::sl},
    {Quantity::st, "st", "st", "st", "cm",  "Espaçamento dos estribos",                           Role::Result, DisplayFormat::Count,       12, nullptr, nullptr, nullptr, &PileResults::st},
    {Quantity::Nt, "Nt", "Nt", "Nt", "",    "Número de estribos",                                 Role::Result, DisplayFormat::Count,       14, nullptr, nullptr, nullptr, &PileResults::Nt},
    {Quantity::lb, "lb", "lb", "lb", "cm",  "Comprimento de ancoragem das barras no bloco",       Role::Result, DisplayFormat::Length,      13, nullptr, nullptr, nullptr, &PileResults::lb},

    {Quantity::omega,  "omega",  "omega",  "ω",       "",        "Fator de redução da resistência de ponta",                  Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fcd,    "fcd",    "fcd",    "fcd",     "kN/cm²",  "Resistência de cálculo do concreto à compressão",           Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::e,      "e",      "e",      "e",       "cm",      "Excentricidade da carga, com a acidental",                  Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::Nd,     "Nd",     "Nd",     "Nd",      "kN",      "Força normal equivalente de cálculo",                       Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fyd,    "fyd",    "fyd",    "fyd",     "MPa",     "Resistência de cálculo do aço",                             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AsCalc, "AsCalc", "AsCalc", "As,calc", "cm²",     "Armadura longitudinal calculada",                           Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AsMin,  "AsMin",  "AsMin",  "As,mín",  "cm²",     "Armadura longitudinal mínima do programa",                  Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::Abar,   "Abar",   "Abar",   "Abar",    "cm²",     "Área de uma barra longitudinal",                            Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::r,      "r",      "r",      "r",       "cm",      "Raio do círculo dos centros das barras",                    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::C,      "C",      "C",      "C",       "cm",      "Perímetro do círculo dos centros das barras",               Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fctm,   "fctm",   "fctm",   "fctm",    "MPa",     "Resistência média do concreto à tração",                    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fctk,   "fctk",   "fctk",   "fctk",    "MPa",     "Resistência característica inferior do concreto à tração",  Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fctd,   "fctd",   "fctd",   "fctd",    "MPa",     "Resistência de cálculo do concreto à tração",               Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::fbd,    "fbd",    "fbd",    "fbd",     "MPa",     "Resistência de aderência de cálculo",                       Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::NlCalc, "NlCalc", "NlCalc", "",        "",        "Número de barras antes de passar a inteiro",                Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::slCalc, "slCalc", "slCalc", "",        "",        "Espaçamento das barras antes de passar a inteiro",          Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::stCalc, "stCalc", "stCalc", "",        "",        "Espaçamento dos estribos antes de passar a inteiro",        Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::NtCalc, "NtCalc", "NtCalc", "",        "",        "Número de estribos antes de passar a inteiro",              Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::lbCalc, "lbCalc", "lbCalc", "lb",      "cm",      "Comprimento de ancoragem antes do arredondamento",          Role::Intermediate, DisplayFormat::Shortest, 0},

    {Quantity::AsPlaced,             "AsPlaced",             "AsPlaced",             "Nl·Abar",          "cm²", "Área das barras longitudinais adotadas",                   Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::SteelRatio,           "SteelRatio",           "SteelRatio",           "Nl·Abar/Ap",       "%",   "Taxa de armadura longitudinal da seção",                   Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AsMinForce,           "AsMinForce",           "AsMinForce",           "0,15 Nd/fyd",      "cm²", "Armadura mínima pela força normal",                        Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AsMinSection,         "AsMinSection",         "AsMinSection",         "0,4 % Ap",         "cm²", "Armadura mínima pela seção",                               Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AsMinStandard,        "AsMinStandard",        "AsMinStandard",        "máx(0,15 Nd/fyd; 0,4 % Ap)", "cm²", "Armadura longitudinal mínima da norma",           Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AxisSpacing,          "AxisSpacing",          "AxisSpacing",          "seixos",           "cm",  "Distância entre eixos de barras vizinhas, na corda",       Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::ClearSpacing,         "ClearSpacing",         "ClearSpacing",         "slivre",           "mm",  "Espaço livre entre barras vizinhas, na corda",             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BarDiameterLimit,     "BarDiameterLimit",     "BarDiameterLimit",     "Be/8",             "mm",  "Diâmetro máximo das barras longitudinais",                 Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupDiameterLimit, "StirrupDiameterLimit", "StirrupDiameterLimit", "øl/4",             "mm",  "Diâmetro mínimo dos estribos pelas barras",                Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupSpacingLimit,  "StirrupSpacingLimit",  "StirrupSpacingLimit",  "12 øl",            "cm",  "Espaçamento máximo dos estribos pelas barras",             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BlockHeightNeeded,    "BlockHeightNeeded",    "BlockHeightNeeded",    "Deb + lb + cob",   "cm",  "Altura de bloco que a estaca e a ancoragem pedem",         Role::Intermediate, DisplayFormat::Shortest, 0},

    {Quantity::MeanStress,        "MeanStress",        "MeanStress",        "σm",        "MPa", "Tensão média de compressão da carga axial no fuste",    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StressLimit,       "StressLimit",       "StressLimit",       "σlim",      "MPa", "Tensão média abaixo da qual só a ligação ao bloco é armada", Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::ReinforcedLength,  "ReinforcedLength",  "ReinforcedLength",  "larm",      "m",   "Comprimento armado mínimo do tipo de estaca",           Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::TipShareLimit,     "TipShareLimit",     "TipShareLimit",     "1,25 Pf",   "kN",  "Carga admissível máxima pela resistência do fuste",     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::SlendernessLength, "SlendernessLength", "SlendernessLength", "8 Be",      "cm",  "Comprimento de uma fundação profunda pelo diâmetro",    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::Md,                "Md",                "Md",                "Md",        "kN·m", "Momento fletor de cálculo, ao menos o mínimo",         Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::M1dMin,            "M1dMin",            "M1dMin",            "M1d,mín",   "kN·m", "Momento mínimo de primeira ordem",                     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::MRd,               "MRd",               "MRd",               "MRd",       "kN·m", "Momento resistente da seção sob Pd",                   Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::NeutralAxis,       "NeutralAxis",       "NeutralAxis",       "x",         "cm",  "Profundidade da linha neutra no equilíbrio sob Pd",     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::PileFck,           "PileFck",           "PileFck",           "fck,e",     "MPa", "Resistência do concreto do tipo de estaca",             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::PileGammaC,        "PileGammaC",        "PileGammaC",        "γc,e",      "",    "Coeficiente do concreto do tipo de estaca",             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::CoverMinimum,      "CoverMinimum",      "CoverMinimum",      "cmín",      "cm",  "Cobrimento mínimo da classe de agressividade",          Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AggregateSize,     "AggregateSize",     "AggregateSize",     "dmáx",      "mm",  "Dimensão máxima do agregado",                           Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::AggregateSpacing,  "AggregateSpacing",  "AggregateSpacing",  "1,2 dmáx",  "mm",  "Espaço livre mínimo pelo agregado",                     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::PaAdopted,         "PaAdopted",         "Pa_adotado",        "Pa,adot",   "kN",  "Carga admissível do método adotado",                    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::PfAdopted,         "PfAdopted",         "PfAdopted",         "Pf,adot",   "kN",  "Resistência lateral na ruptura do método adotado",      Role::Intermediate, DisplayFormat::Shortest, 0},

    {Quantity::ConcreteVolume,    "ConcreteVolume",    "volume_m3",         "V",      "m³",   "Volume de concreto do fuste",                    Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BarLength,         "BarLength",         "BarLength",         "",       "m",    "Comprimento de uma barra longitudinal",          Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BarsLength,        "BarsLength",        "BarsLength",        "",       "m",    "Comprimento total das barras longitudinais",     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BarLinearMass,     "BarLinearMass",     "BarLinearMass",     "",       "kg/m", "Massa por metro da barra longitudinal",          Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::BarsMass,          "BarsMass",          "BarsMass",          "",       "kg",   "Massa das barras longitudinais",                 Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupLength,     "StirrupLength",     "StirrupLength",     "",       "m",    "Comprimento desenvolvido de um estribo",         Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupsLength,    "StirrupsLength",    "StirrupsLength",    "",       "m",    "Comprimento total dos estribos",                 Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupLinearMass, "StirrupLinearMass", "StirrupLinearMass", "",       "kg/m", "Massa por metro do estribo",                     Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::StirrupsMass,      "StirrupsMass",      "StirrupsMass",      "",       "kg",   "Massa dos estribos",                             Role::Intermediate, DisplayFormat::Shortest, 0},
    {Quantity::SteelMass,         "SteelMass",         "aco_kg",            "",       "kg",   "Massa total de aço",                             Role::Intermediate, DisplayFormat::Shortest, 0},
}};
// clang-format on

constexpr std::size_t indexOf(Quantity quantity)
{
    return static_cast<std::size_t>(quantity);
}

constexpr const QuantityInfo &info(Quantity quantity)
{
    return kQuantities[indexOf(quantity)];
}

// The quantities with a field in the window, in table order.
constexpr std::span<const QuantityInfo> fieldQuantities()
{
    return std::span(kQuantities).first(kFieldCount);
}

// The rows of one role, in table order.
constexpr std::span<const QuantityInfo> inputQuantities()
{
    return std::span(kQuantities).first(kInputCount);
}
constexpr std::span<const QuantityInfo> fixedQuantities()
{
    return std::span(kQuantities).subspan(kInputCount, kFixedCount);
}
constexpr std::span<const QuantityInfo> resultQuantities()
{
    return std::span(kQuantities).subspan(kInputCount + kFixedCount, kResultCount);
}
constexpr std::span<const QuantityInfo> intermediateQuantities()
{
    return std::span(kQuantities).last(kIntermediateCount);
}

// A numeric input, fixed parameter or result read out of its record.
constexpr double valueOf(const QuantityInfo &row, const PileInputs &inputs, const FixedParameters &fixed,
                         const PileResults &results)
{
    if (row.input)
        return inputs.*row.input;
    if (row.fixed)
        return fixed.*row.fixed;
    if (row.real)
        return results.*row.real;
    if (row.integer)
        return results.*row.integer;
    return 0;
}

// The row whose key, column or symbol is `name`; nothing when none is.
std::optional<Quantity> findQuantity(std::string_view name);

// The table is the one source, so it is checked where it is written.
namespace detail {
constexpr bool tableIsConsistent()
{
    std::array<int, 15> fileLines{};
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        const QuantityInfo &row = kQuantities[i];
        if (indexOf(row.id) != i)
            return false;
        const Role expected = i < kInputCount                 ? Role::Input
                              : i < kInputCount + kFixedCount ? Role::Fixed
                              : i < kFieldCount               ? Role::Result
                                                              : Role::Intermediate;
        if (row.role != expected)
            return false;
        if (row.fileLine < 0 || row.fileLine > 14 || (row.fileLine > 0 && fileLines[row.fileLine]++ > 0))
            return false;
    }
    for (int line = 1; line <= 14; ++line)
        if (fileLines[line] != 1)
            return false;
    return true;
}
} // namespace detail
static_assert(detail::tableIsConsistent(), "each row in its place, each file line written once");

} // namespace garno7
