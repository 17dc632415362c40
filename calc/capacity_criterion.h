#pragma once

// Which capacity method's allowable load the verdict "Pa ≥ P" holds the load
// against when a boring log is attached: one of the project's criteria.
// Without a log there is only Skempton's, the program's Pa. Standard library
// only; texts are UTF-8 Portuguese.

#include "calc/keyed_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace garno7 {

enum class CapacityCriterion : std::uint8_t {
    Smallest, // the smallest Pa of the methods worked out
    Skempton,
    DecourtQuaresma,
    AokiVelloso,
};

struct CapacityCriterionInfo {
    CapacityCriterion id;
    std::string_view key;  // ASCII, for documents and the command line
    std::string_view name; // as the window and the report name it
};

inline constexpr std::array<CapacityCriterionInfo, 4> kCapacityCriteria{{
    {CapacityCriterion::Smallest, "menor", "O menor Pa dos três métodos"},
    {CapacityCriterion::Skempton, "sk", "Skempton"},
    {CapacityCriterion::DecourtQuaresma, "dq", "Décourt-Quaresma"},
    {CapacityCriterion::AokiVelloso, "av", "Aoki-Velloso"},
}};

inline constexpr CapacityCriterion kDefaultCapacityCriterion = CapacityCriterion::Smallest;

constexpr const CapacityCriterionInfo &criterionInfo(CapacityCriterion criterion)
{
    return kCapacityCriteria[static_cast<std::size_t>(criterion)];
}

// The criterion whose key is `key`; nothing for a key no criterion has.
constexpr std::optional<CapacityCriterion> criterionWithKey(std::string_view key)
{
    return idWithKey(kCapacityCriteria, key);
}

} // namespace garno7
