#include "calc/section_interaction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace garno7 {
namespace {

constexpr double kEs = 21000;                // kN/cm², 210 GPa
constexpr double kConcreteUltimate = 3.5e-3; // εcu
constexpr double kConcreteUniform = 2.0e-3;  // εc2
constexpr double kSteelUltimate = 10e-3;     // εsu
constexpr double kBlockDepth = 0.8;          // λ
constexpr double kBlockStress = 0.85;        // αc

// A straight strain profile: ε(y) = top + (bottom − top) y / h, y from the
// most compressed fibre; compression positive.
struct Strain {
    double top;
    double bottom;
    double at(double y, double h) const { return top + (bottom - top) * y / h; }
};

// The compressed segment of a circle of radius R cut at depth a from its
// top: its area and its centroid's height above the centre.
struct Segment {
    double area = 0;
    double lever = 0;
};

Segment segment(double R, double a)
{
    a = std::clamp(a, 0.0, 2 * R);
    if (a <= 0)
        return {};
    const double half = std::acos(std::clamp((R - a) / R, -1.0, 1.0)); // half the angle the chord subtends
    const double area = R * R * (half - std::sin(half) * std::cos(half));
    if (area <= 0)
        return {};
    const double chord = std::sin(half);
    return {area, 2 * R * chord * chord * chord / (3 * (half - std::sin(half) * std::cos(half)))};
}

struct Forces {
    double axial = 0;  // kN
    double moment = 0; // kN·cm, about the centre, compression at the top positive
};

Forces forcesOf(const CircularSection &s, const Strain &strain, double firstBarAngle)
{
    const double h = s.diameter;
    const double R = h / 2;
    Forces out;
    // The neutral axis, where the strain is zero; beyond the section when all of it is compressed.
    double x = std::numeric_limits<double>::infinity();
    if (strain.bottom < 0 && strain.top > 0)
        x = strain.top / (strain.top - strain.bottom) * h;
    else if (strain.top <= 0)
        x = 0;
    const double block = std::min(kBlockDepth * x, h);
    const Segment compressed = segment(R, block);
    const double blockStress = kBlockStress * s.fcd;
    out.axial += blockStress * compressed.area;
    out.moment += blockStress * compressed.area * compressed.lever;
    // The bars' heights by rotating one step at a time: one sine and one
    // cosine for the whole ring instead of one per bar.
    const double step = s.barCount > 0 ? 2 * std::numbers::pi / s.barCount : 0;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double cosine = std::cos(firstBarAngle);
    double sine = std::sin(firstBarAngle);
    for (int i = 0; i < s.barCount; ++i) {
        const double height = s.barRadius * cosine; // above the centre
        const double y = R - height;
        const double stress = std::clamp(kEs * strain.at(y, h), -s.fyd, s.fyd);
        // Within the block the bar takes the place of concrete already counted.
        const double displaced = y <= block ? blockStress : 0;
        const double force = (stress - displaced) * s.barArea;
        out.axial += force;
        out.moment += force * height;
        const double nextCosine = cosine * stepCos - sine * stepSin;
        sine = sine * stepCos + cosine * stepSin;
        cosine = nextCosine;
    }
    return out;
}

// The strain profiles from pure tension (t = 0) to uniform compression
// (t = 3) through pivot A (the deepest bar at 10 ‰ in tension), pivot B (the
// top fibre at 3,5 ‰) and pivot C (2 ‰ at 3/7 of the depth).
Strain profile(const CircularSection &s, double t)
{
    const double h = s.diameter;
    const double d = h / 2 + s.barRadius; // the deepest a bar can stand
    if (t <= 1) {
        const double top = -kSteelUltimate + t * (kConcreteUltimate + kSteelUltimate);
        // Through (d, −10 ‰) and (0, top).
        return {top, top + (-kSteelUltimate - top) * h / d};
    }
    if (t <= 2) {
        const double bottomAtB = kConcreteUltimate + (-kSteelUltimate - kConcreteUltimate) * h / d;
        return {kConcreteUltimate, bottomAtB * (2 - t)};
    }
    const double bottom = kConcreteUniform * (t - 2);
    return {kConcreteUniform - (bottom - kConcreteUniform) * 3.0 / 4.0, bottom};
}

std::optional<SectionResistance> atOrientation(const CircularSection &s, double axialForce, double firstBarAngle)
{
    // The profile whose axial force is the one acting: the force grows with
    // t, so [low, high] keeps it bracketed while regula falsi (Illinois:
    // the side that stays has its value halved) closes in superlinearly.
    double low = 0;
    double high = 3;
    double fHigh = forcesOf(s, profile(s, high), firstBarAngle).axial - axialForce;
    if (fHigh < 0)
        return std::nullopt;
    double fLow = forcesOf(s, profile(s, low), firstBarAngle).axial - axialForce;
    if (fLow >= 0)
        high = low; // more tension than the bars hold: the pure-tension profile
    int keptSide = 0;
    for (int i = 0; i < 200 && fLow < 0 && high - low > 1e-13; ++i) {
        double next = high - fHigh * (high - low) / (fHigh - fLow);
        if (!(next > low && next < high))
            next = (low + high) / 2;
        const double fNext = forcesOf(s, profile(s, next), firstBarAngle).axial - axialForce;
        if (fNext < 0) {
            low = next;
            fLow = fNext;
            if (keptSide == 1)
                fHigh /= 2;
            keptSide = 1;
        } else {
            high = next;
            fHigh = fNext;
            if (fNext == 0)
                break;
            if (keptSide == -1)
                fLow /= 2;
            keptSide = -1;
        }
    }
    const Strain strain = profile(s, high);
    const Forces forces = forcesOf(s, strain, firstBarAngle);
    double x = std::numeric_limits<double>::infinity();
    if (strain.bottom < 0)
        x = strain.top / (strain.top - strain.bottom) * s.diameter;
    return SectionResistance{std::fabs(forces.moment), x};
}

} // namespace

double crushingForce(const CircularSection &s)
{
    return forcesOf(s, {kConcreteUniform, kConcreteUniform}, 0).axial;
}

std::optional<SectionResistance> resistingMoment(const CircularSection &s, double axialForce)
{
    if (!(s.diameter > 0) || !(s.fcd > 0) || s.barCount < 0)
        return std::nullopt;
    // A bar on the plane of bending, and the bars astride it: the weaker governs.
    std::optional<SectionResistance> least;
    for (const double angle : {0.0, s.barCount > 0 ? std::numbers::pi / s.barCount : 0.0}) {
        const std::optional<SectionResistance> resistance = atOrientation(s, axialForce, angle);
        if (!resistance)
            return std::nullopt;
        if (!least || resistance->moment < least->moment)
            least = resistance;
    }
    return least;
}

} // namespace garno7
