#pragma once

// What each capacity method gives for one pile, in the same terms: the
// shaft's and the tip's resistance at failure, their sum, the allowable load
// of NBR 6122 (global safety factor 2 on the total) and the figure of the
// bored-pile rule that the tip carry at most 20 % of the allowable load.
// Standard library only; texts are UTF-8 Portuguese.

#include "calc/sources.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace garno7 {

enum class CapacityMethod : std::uint8_t {
    Skempton,        // the program's method: cohesion from Nf and Np
    DecourtQuaresma, // Décourt-Quaresma, with Décourt's α and β for bored piles
    AokiVelloso,     // Aoki-Velloso, with F1 and F2 for bored piles
};

inline constexpr std::size_t kCapacityMethodCount = 3;

struct CapacityMethodInfo {
    CapacityMethod id;
    std::string_view key;  // ASCII, for columns and documents: "dq" gives Pa_dq
    std::string_view name; // as the report names it
    Document document;
};

inline constexpr std::array<CapacityMethodInfo, kCapacityMethodCount> kCapacityMethods{{
    {CapacityMethod::Skempton, "sk", "Skempton", Document::Skempton1959},
    {CapacityMethod::DecourtQuaresma, "dq", "Décourt-Quaresma", Document::DecourtQuaresma1978},
    {CapacityMethod::AokiVelloso, "av", "Aoki-Velloso", Document::AokiVelloso1975},
}};

constexpr const CapacityMethodInfo &methodInfo(CapacityMethod method)
{
    return kCapacityMethods[static_cast<std::size_t>(method)];
}

// One method's figures for one pile, in kN. NaN where the method could not
// be worked out (Skempton's when the log gave no Nf and Np).
struct MethodCapacity {
    CapacityMethod method = CapacityMethod::Skempton;
    double shaft = 0;      // R_L, the shaft's resistance at failure
    double tip = 0;        // R_P, the tip's resistance at failure
    double ultimate = 0;   // R = R_L + R_P
    double allowable = 0;  // Pa = R / 2
    double shaftLimit = 0; // 1,25 R_L: the allowable load at which the tip would carry 20 % of it

    bool known() const { return ultimate == ultimate; }
};

// What the method the criteria adopt over a boring log gives the pile
// (calc/method_comparison.h), for the rules that rest on the soil: "Pa ≥ P"
// takes its allowable load and "P ≤ 1,25 Pf" its shaft's resistance at
// failure. NaN in both where the pile leaves the log: they meet no load.
struct AdoptedCapacity {
    double allowable = 0; // kN
    double shaft = 0;     // kN, R_L
};

// The figures of a method from its two resistances at failure.
MethodCapacity capacityFrom(CapacityMethod method, double shaft, double tip);

} // namespace garno7
