#pragma once

// A boring log (sondagem à percussão, SPT, ABNT NBR 6484): the blow count N
// of each metre, its soil and the water level. The capacity methods read the
// metres a pile crosses and the metres around its tip. Standard library
// only; texts are UTF-8 Portuguese.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace garno7 {

// The classes the capacity methods' tables are given for.
enum class SoilClass : std::uint8_t {
    Argila,
    ArgilaSiltosa,
    ArgilaArenosa,
    SilteArgiloso,
    SilteArenoso,
    AreiaArgilosa,
    AreiaSiltosa,
    Areia,
};

inline constexpr std::size_t kSoilClassCount = 8;

struct SoilClassInfo {
    SoilClass id;
    std::string_view key;  // as a log file writes it: "argila siltosa"
    std::string_view name; // as a report writes it: "Argila siltosa"
};

inline constexpr std::array<SoilClassInfo, kSoilClassCount> kSoilClasses{{
    {SoilClass::Argila, "argila", "Argila"},
    {SoilClass::ArgilaSiltosa, "argila siltosa", "Argila siltosa"},
    {SoilClass::ArgilaArenosa, "argila arenosa", "Argila arenosa"},
    {SoilClass::SilteArgiloso, "silte argiloso", "Silte argiloso"},
    {SoilClass::SilteArenoso, "silte arenoso", "Silte arenoso"},
    {SoilClass::AreiaArgilosa, "areia argilosa", "Areia argilosa"},
    {SoilClass::AreiaSiltosa, "areia siltosa", "Areia siltosa"},
    {SoilClass::Areia, "areia", "Areia"},
}};

constexpr const SoilClassInfo &soilClassInfo(SoilClass soil)
{
    return kSoilClasses[static_cast<std::size_t>(soil)];
}

// One metre of the log: the blow count as the log notes it and the N the
// methods take from it.
struct LogMetre {
    double depth = 0;     // m below the boring's mouth, the metre's bottom
    int blows = 0;        // blows counted
    int penetration = 30; // cm the blows drove the sampler; 30 for a full count ("30/15": 30 blows, 15 cm)
    bool refusal = false; // the log marks refusal (impenetrável)
    double N = 0;         // golpes/30 cm the methods take (see boring_log's rule for partial counts)
    SoilClass soil = SoilClass::Argila;
    std::string description; // as the log describes the soil
};

struct BoringLog {
    std::string name;                 // "SP-01"
    std::optional<double> waterLevel; // m below the mouth; none when not found
    std::vector<LogMetre> metres;     // depths increasing by one metre

    friend bool operator==(const BoringLog &, const BoringLog &) = default;
};

inline bool operator==(const LogMetre &a, const LogMetre &b)
{
    return a.depth == b.depth && a.blows == b.blows && a.penetration == b.penetration && a.refusal == b.refusal &&
           a.N == b.N && a.soil == b.soil && a.description == b.description;
}

} // namespace garno7
