#pragma once

// The project's criteria: what the engineer states about the pile's
// execution and its surroundings, which chooses the limits of the pile
// rules (the 14 results of the calculation do not depend on them).
//
//   ProjectCriteria -> criteriaValues() -> the limits in QuantityValues
//
// Standard library only; texts are UTF-8 Portuguese.

#include "calc/capacity_criterion.h"
#include "calc/formula.h"
#include "calc/keyed_rows.h"
#include "calc/sources.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace garno7 {

enum class PileType : std::uint8_t {
    WithoutFluid, // escavada sem fluido estabilizante
    WithFluid,    // escavada com fluido estabilizante
};

// The parameters NBR 6122 gives a bored pile by how it is executed.
struct PileTypeInfo {
    PileType id;
    std::string_view key;    // as a document or a schedule writes it
    std::string_view name;   // as the report writes it
    double fck;              // MPa, the concrete's class considered in the structural design
    double gammaC;           // the concrete's partial factor for that design
    double minimumSteel;     // % of the section, where steel is needed
    double reinforcedLength; // m, from the pile's head, where the stress allows no steel but the connection
    double stressLimit;      // MPa, the mean compressive stress below which only the connection needs steel
    Source source;
};

// clang-format off
inline constexpr std::array<PileTypeInfo, 2> kPileTypes{{
    {PileType::WithoutFluid, "sem_fluido", "Escavada sem fluido estabilizante", 25, 3.1, 0.4, 2, 5,
     {Document::NBR6122_2022, "Tabela 4", false}},
    {PileType::WithFluid, "com_fluido", "Escavada com fluido estabilizante", 30, 2.7, 0.4, 4, 6,
     {Document::NBR6122_2022, "Tabela 4", false}},
}};
// clang-format on

constexpr const PileTypeInfo &pileTypeInfo(PileType type)
{
    return kPileTypes[static_cast<std::size_t>(type)];
}

// The pile type whose key is `key`; nothing for a key no type has.
constexpr std::optional<PileType> pileTypeWithKey(std::string_view key)
{
    return idWithKey(kPileTypes, key);
}

// Classe de agressividade ambiental.
enum class Aggressiveness : std::uint8_t { I, II, III, IV };

struct AggressivenessInfo {
    Aggressiveness id;
    std::string_view key;  // "I" … "IV"
    std::string_view name; // "I (fraca)"
    double minimumCover;   // mm, nominal cover of an element in contact with the soil
    Source source;
};

// clang-format off
inline constexpr std::array<AggressivenessInfo, 4> kAggressiveness{{
    {Aggressiveness::I, "I", "I (fraca)", 30, {Document::NBR6118_2023, "Tabela 7.2", false}},
    {Aggressiveness::II, "II", "II (moderada)", 30, {Document::NBR6118_2023, "Tabela 7.2", false}},
    {Aggressiveness::III, "III", "III (forte)", 40, {Document::NBR6118_2023, "Tabela 7.2", false}},
    {Aggressiveness::IV, "IV", "IV (muito forte)", 50, {Document::NBR6118_2023, "Tabela 7.2", false}},
}};
// clang-format on

constexpr const AggressivenessInfo &aggressivenessInfo(Aggressiveness aggressiveness)
{
    return kAggressiveness[static_cast<std::size_t>(aggressiveness)];
}

// The class whose key is `key` ("I" … "IV"); nothing for another key.
constexpr std::optional<Aggressiveness> aggressivenessWithKey(std::string_view key)
{
    return idWithKey(kAggressiveness, key);
}

struct ProjectCriteria {
    PileType pileType = PileType::WithoutFluid;
    Aggressiveness aggressiveness = Aggressiveness::II; // urban surroundings
    double aggregateSize = 19;                          // mm, the largest aggregate: brita 1
    bool tipCleaned = false;                            // the tip's cleaning is assured
    // With a boring log, which method's allowable load "Pa ≥ P" takes.
    CapacityCriterion capacity = kDefaultCapacityCriterion;

    friend bool operator==(const ProjectCriteria &, const ProjectCriteria &) = default;
};

// The limits the criteria set, written into `values`: the pile type's
// concrete (fck,e, γc,e), its stress limit and reinforced length, the
// minimum cover and the aggregate size.
void setCriteriaValues(const ProjectCriteria &criteria, QuantityValues &values);

} // namespace garno7
