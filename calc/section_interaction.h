#pragma once

// The moment a circular reinforced-concrete section resists under a given
// axial force, for the bending rule (Md ≤ MRd): the ultimate limit state of
// NBR 6118 (17.2.2) with the strain domains of pivots A, B and C, a
// rectangular stress block 0,9 × 0,85 fcd over 0,8 x (the circle narrows
// toward the compressed edge), CA-50 steel elastic-plastic
// (Es = 210 GPa), the bars where they stand on their circle.
//
// Units: cm, kN, kN/cm²; the moment in kN·cm. Standard library only.

#include <optional>

namespace garno7 {

struct CircularSection {
    double diameter = 0;  // cm
    double barRadius = 0; // cm, the circle of the bars' centres
    int barCount = 0;     //
    double barArea = 0;   // cm², one bar
    double fcd = 0;       // kN/cm², fck / γc of the concrete considered
    double fyd = 0;       // kN/cm²
};

struct SectionResistance {
    double moment = 0;      // kN·cm, the least over the bars' orientations
    double neutralAxis = 0; // cm from the most compressed fibre, at that orientation; past the diameter
                            // when the whole section is compressed, infinite under a uniform strain
};

// The moment resisted under the compression `axialForce` (kN); nothing when
// the section cannot carry that force even without a moment.
std::optional<SectionResistance> resistingMoment(const CircularSection &section, double axialForce);

// The largest compression the section carries with no moment (uniform
// strain of 2 ‰): 0,9 × 0,85 fcd Ac plus every bar at its stress there.
double crushingForce(const CircularSection &section);

} // namespace garno7
