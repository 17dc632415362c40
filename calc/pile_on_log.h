#pragma once

// Where a pile sits in a boring log: the metres its shaft crosses, how much
// of the shaft lies in each, and the metre of its tip.
//
// Metre i of the log is the soil from depth_i − 1 m to depth_i (its depth is
// the metre's bottom), its N and class standing for that metre. A pile with
// its head at h and its tip at t = h + L crosses the metres whose span
// overlaps (h, t); its tip lies in the metre whose span holds t, a tip at a
// metre's bottom being in that metre. Depths within a nanometre are one.
// Standard library only; texts are UTF-8 Portuguese.

#include "calc/boring_log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace garno7 {

struct PileOnLog {
    double Be = 0;        // diameter, cm, as the program takes it
    double headDepth = 0; // m below the boring's mouth (the cut-off level)
    double length = 0;    // m

    double tipDepth() const { return headDepth + length; }
};

// The section in metres, with π itself: U = π D and A_p = π D²/4, D = Be/100.
double shaftPerimeter(const PileOnLog &pile);
double tipArea(const PileOnLog &pile);

struct LogSpan {
    std::size_t first = 0;           // index in the log of the first metre the shaft crosses
    std::size_t tip = 0;             // index of the metre the tip lies in; the shaft's last metre
    std::vector<double> shaftLength; // m of shaft in each metre from `first` to `tip`

    double lengthIn(std::size_t index) const { return index >= first && index <= tip ? shaftLength[index - first] : 0; }
};

enum class CapacityRefusalReason : std::uint8_t {
    NoPile,       // diameter or length not above zero, head above the mouth, or a number that is none
    EmptyLog,     // the log has no metre
    HeadAboveLog, // the log starts below the pile's head
    TipBelowLog,  // the tip lies below the log's last metre
};

struct CapacityRefusal {
    CapacityRefusalReason reason = CapacityRefusalReason::NoPile;
    std::string text; // "a sondagem SP-01 termina a 15 m; a ponta estaria a 18 m"

    friend bool operator==(const CapacityRefusal &, const CapacityRefusal &) = default;
};

// The metres the pile crosses; a refusal naming the log when the pile does
// not lie within it.
std::variant<LogSpan, CapacityRefusal> spanOf(const BoringLog &log, const PileOnLog &pile);

// The depth written as the report writes a depth: "18", "10,5" (to the centimetre).
std::string depthText(double metres);

} // namespace garno7
