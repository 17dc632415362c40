#pragma once

// What one pile takes to build: the concrete of its shaft, its longitudinal
// bars and its stirrups, for a material summary and for ranking designs by
// concrete volume and steel mass.
//
//   PileInputs + PileDesign + BlockHeight -> materialQuantities()
//
// Lengths follow the calculation's own geometry:
// - concrete: the shaft of length De and section Ap; the head embedded in
//   the block (Deb) belongs to the block's concrete and is not counted;
// - a longitudinal bar runs from cob above the tip to the end of its
//   anchorage, Deb + lb above the block's underside (where the block-height
//   check ends it): De − cob + Deb + lb, with lb as worked out, before
//   rounding, as that check takes it; Deb counts as 0 when not given;
// - a stirrup is the circle of its axis, its outer face at the cover:
//   π (Be − 2 cob − øt/10), with π = 3.1416 as everywhere in the program.
// Laps, hooks, the stirrups' closing overlap and cutting waste are left out.
// Standard library only.

#include "calc/design_checks.h"
#include "calc/pile_design.h"

#include <optional>

namespace garno7 {

struct LinearMass {
    double kgPerMetre = 0;
    bool nominal = false; // ABNT NBR 7480's nominal mass; else 0.00617·ø²
};

// The mass of one metre of bar or wire of `diameterMm`: the nominal mass of
// ABNT NBR 7480:2007 where its tables list the diameter, else 0.00617·ø² kg/m
// (ø in mm; a round section of steel at 7850 kg/m³, to three figures).
LinearMass linearMassOf(double diameterMm);

// One kind of bar of the pile's cage.
struct BarItem {
    int count = 0;
    double diameter = 0;    // mm
    double unitLength = 0;  // m, one bar (developed length for a stirrup)
    double totalLength = 0; // m, count × unitLength
    LinearMass mass;        // kg/m
    double totalMass = 0;   // kg, totalLength × mass
};

// Each part is absent when its dimensions give no positive length or volume
// (a cover that leaves no room for the stirrup, a negative length typed).
struct MaterialQuantities {
    std::optional<double> concreteVolume; // m³
    std::optional<BarItem> longitudinalBars;
    std::optional<BarItem> stirrups;

    // kg, the parts present.
    double steelMass() const;
};

// The materials of a design that calculate() returned from `inputs`.
MaterialQuantities materialQuantities(const PileInputs &inputs, const PileDesign &design, const BlockHeight &block);

} // namespace garno7
