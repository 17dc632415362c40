#pragma once

// Aoki-Velloso over a boring log, for a bored pile:
//
//   R_P = K N_p / F1 × A_p                 (K and N of the tip's metre)
//   R_L = U Σ (α K N / F2) ΔL              (each metre of the shaft with its own soil)
//
// with K and α of the 1975 table and F1 = 3,0, F2 = 6,0 of bored piles. N is
// the log's, unlimited: the method sets no bound on it. Standard library only.

#include "calc/boring_log.h"
#include "calc/method_capacity.h"
#include "calc/pile_on_log.h"

#include <variant>
#include <vector>

namespace garno7 {

// One metre of the shaft, in depth order.
struct AokiMetre {
    double depth = 0; // the metre's bottom, m
    double N = 0;
    SoilClass soil = SoilClass::Argila;
    double K = 0;            // kPa
    double alphaPercent = 0; // %
    double shaftLength = 0;  // m
    double rL = 0;           // α K N / F2, kPa
    double shaftLoad = 0;    // r_L U ΔL, kN
};

struct AokiCapacity {
    MethodCapacity capacity;
    std::vector<AokiMetre> metres;
    double U = 0;  // m
    double Ap = 0; // m²
    double F1 = 0;
    double F2 = 0;
    // The tip.
    SoilClass tipSoil = SoilClass::Argila;
    double Np = 0;
    double K = 0;  // kPa
    double rP = 0; // K N_p / F1, kPa
};

std::variant<AokiCapacity, CapacityRefusal> aokiVelloso(const BoringLog &log, const PileOnLog &pile);

} // namespace garno7
