#pragma once

// The three methods side by side for one pile over a boring log, the
// criterion that picks the allowable load the verdict "Pa ≥ P" uses, and the
// capacity along the depth.
//
//   compareMethods(log, pile, skempton)  -> MethodComparison or a refusal
//   adoptedCapacity(comparison, criterion) -> the method and its Pa
//   methodsAlongDepth(log, head, Be) -> the three methods along the depth
//
// Skempton's figures are the program's own (calc/pile_design.h, steps 1 to
// 8) from the Nf and Np the log gives by its rule; this file takes them as
// they come. Standard library only; texts are UTF-8 Portuguese.

#include "calc/boring_log.h"
#include "calc/capacity_criterion.h"
#include "calc/method_capacity.h"
#include "calc/pile_design.h"
#include "calc/pile_on_log.h"

#include <array>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace garno7 {

struct MethodComparison {
    std::array<MethodCapacity, kCapacityMethodCount> byMethod{};

    const MethodCapacity &operator[](CapacityMethod method) const { return byMethod[static_cast<std::size_t>(method)]; }
};

// Nf and Np as the log gives them for a pile, for Skempton's method.
struct SkemptonBlows {
    double Nf = 0;
    double Np = 0;
};

// Skempton's figures as the program works them out (steps 1 to 8 of
// calculate(), the same arithmetic), for a pile of Be and De in cm.
MethodCapacity skemptonCapacity(double Be, double De, const SkemptonBlows &blows, const FixedParameters &fixed = {});

// Skempton's figures from a calculation already made.
MethodCapacity skemptonCapacity(const PileResults &results);

// Skempton's figures unknown: the log gave no Nf and Np.
MethodCapacity skemptonUnknown();

std::variant<MethodComparison, CapacityRefusal> compareMethods(const BoringLog &log, const PileOnLog &pile,
                                                               const MethodCapacity &skempton);

// The method the criterion picks. The smallest is taken among the methods
// worked out, the first in the order Skempton, Décourt-Quaresma,
// Aoki-Velloso on a tie; a criterion naming a method not worked out picks
// it all the same, and its Pa, NaN, meets no load.
const MethodCapacity &adoptedCapacity(const MethodComparison &comparison, CapacityCriterion criterion);

// The three methods worked at a calculated pile on a log, and the allowable
// load the criterion adopts for "Pa ≥ P".
struct AdoptedOnLog {
    MethodComparison methods;
    CapacityCriterion criterion = kDefaultCapacityCriterion;
    CapacityMethod adopted = CapacityMethod::Skempton;
    // The adopted method's Pa, kN; Skempton's is the design's Pa itself, so
    // that a pile checked by Skempton's over a log and without one read the
    // same figure to the bit.
    double allowable = 0;

    const MethodCapacity &adoptedCapacity() const { return methods[adopted]; }
    // What the rules on the soil take: this Pa and the adopted method's R_L.
    AdoptedCapacity figures() const { return {allowable, adoptedCapacity().shaft}; }
};

// The methods for the pile `pile` whose Skempton figures are `skempton` (the
// design calculated with the log's Nf and Np), and the one `criterion`
// adopts; a refusal where the pile does not lie within the log.
std::variant<AdoptedOnLog, CapacityRefusal> adoptedOnLog(const BoringLog &log, const PileOnLog &pile,
                                                         const PileResults &skempton, CapacityCriterion criterion);

struct CapacityPoint {
    double tipDepth = 0; // m
    double length = 0;   // m
    MethodComparison methods;
};

// The three methods for a pile of diameter Be (cm) headed at `head` m, at
// each length of curveLengths() (calc/capacity_profile.h): a point every
// `step` m and at every metre's bottom, where a method may jump. Skempton's
// figures are those of capacityAt(), from the Nf and Np the log gives for
// the length, and unknown where its steps fail.
std::vector<CapacityPoint> methodsAlongDepth(const BoringLog &log, double head, double Be, double step = 0.05,
                                             const FixedParameters &fixed = {});

} // namespace garno7
