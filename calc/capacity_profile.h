#pragma once

// The capacity of one pile diameter along a boring log: for each length the
// log allows, Nf and Np from the log (calc/boring_log.h) and Pf, Pp and Pa
// by the geotechnical steps of the calculation (steps 1 to 8 of
// calc/calculation_steps.h, evaluated as calculate() evaluates them, so the
// numbers are calculate()'s to the last bit). Standard library only.

#include "calc/boring_log.h"
#include "calc/pile_design.h"

#include <optional>
#include <vector>

namespace garno7 {

struct GeotechnicalCapacity {
    double Pf = 0; // ultimate shaft load, kN
    double Pp = 0; // ultimate tip load, kN
    double Pa = 0; // service load, kN
};

// Steps 1 to 8 for the pile Be × De (cm) in soil of Nf and Np; nothing when
// a step fails (a value out of range).
std::optional<GeotechnicalCapacity> geotechnicalCapacity(double Be, double De, double Nf, double Np,
                                                         const FixedParameters &fixed = {});

struct CapacityAtLength {
    double length = 0; // m
    double tip = 0;    // m below the log's mouth
    double Nf = 0;
    double Np = 0;
    GeotechnicalCapacity capacity;
};

// The longest length, m, whose tip stays in the log for a head `head` m
// below the mouth; 0 when the head is outside the log.
double longestLengthInLog(const BoringLog &log, double head);

// Every whole metre of length from 1 m to the longest the log allows: the
// table of the capacity along the depth.
std::vector<CapacityAtLength> capacityByMetre(const BoringLog &log, double head, double Be,
                                              const FixedParameters &fixed = {});

// The lengths a curve along the depth is drawn at, m, increasing: one every
// `step` m and one at every metre's bottom, from the first to the longest
// length the log allows. Np changes where the tip passes into another metre,
// so a curve may jump there.
std::vector<double> curveLengths(const BoringLog &log, double head, double step);

// The curve of Pa against the tip's depth, a point at each of curveLengths().
std::vector<CapacityAtLength> capacityCurve(const BoringLog &log, double head, double Be, double step = 0.05,
                                            const FixedParameters &fixed = {});

// The capacity of one length, or nothing when the log cannot give it.
std::optional<CapacityAtLength> capacityAt(const BoringLog &log, double head, double Be, double length,
                                           const FixedParameters &fixed = {});

} // namespace garno7
