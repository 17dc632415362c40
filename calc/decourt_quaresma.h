#pragma once

// Décourt-Quaresma over a boring log, for a bored pile without support fluid
// (Décourt's "escavada em geral"):
//
//   N_p = the mean N of the tip's metre, the metre above and the metre below
//   r_P = C N_p,  R_P = α r_P A_p          (α and C of the tip's soil)
//   N_L = the mean N along the shaft, each N held within 3 and 15, leaving
//         out the metres N_p takes; weighted by the shaft's length in each
//   r_L = 10 (N_L/3 + 1) kPa
//   R_L = r_L U Σ β ΔL                     (β of each metre's soil)
//
// The method's single β is taken metre by metre, so a shaft through clay and
// sand gets each its own; over one soil it is the published formula. Where
// the pile is so short that every metre it crosses enters N_p, N_L takes
// them all; where the log ends at the tip's metre, N_p takes the two metres
// there are. Both are stated in the result. Standard library only.

#include "calc/boring_log.h"
#include "calc/method_capacity.h"
#include "calc/pile_on_log.h"

#include <variant>
#include <vector>

namespace garno7 {

// One metre of the log the method reads, in depth order.
struct DecourtMetre {
    double depth = 0; // the metre's bottom, m
    double N = 0;     // as the log gives it
    SoilClass soil = SoilClass::Argila;
    double shaftLength = 0;   // m of shaft in the metre; 0 for a metre only N_p reads
    bool inShaftMean = false; // its N enters N_L
    bool inTipMean = false;   // its N enters N_p
    double limitedN = 0;      // N held within 3 and 15; NaN for a metre outside N_L
    double beta = 0;          // of its soil; NaN for a metre the shaft does not cross
    double shaftLoad = 0;     // β r_L U ΔL, kN
};

struct DecourtCapacity {
    MethodCapacity capacity;
    std::vector<DecourtMetre> metres;
    double U = 0;  // the shaft's perimeter, m
    double Ap = 0; // the tip's area, m²
    // The shaft.
    double NL = 0; // N_L
    double rL = 0; // kPa
    bool shaftMeanTakesTipMetres = false;
    // The tip.
    SoilClass tipSoil = SoilClass::Argila;
    double Np = 0;
    int tipMetreCount = 0; // the metres N_p averages: 3, fewer where the log has no metre below (or above)
    double C = 0;          // kPa
    double alpha = 0;
    double rP = 0; // C N_p, kPa; R_P = α r_P A_p
};

std::variant<DecourtCapacity, CapacityRefusal> decourtQuaresma(const BoringLog &log, const PileOnLog &pile);

} // namespace garno7
