#include "calc/section_interaction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace garno7 {
namespace {

constexpr double kEs = 21000;                // kN/cm², 210 GPa
constexpr double kConcreteUltimate = 3.5e-3; // εcu
constexpr double kConcreteUniform = 2.0e-3;  // εc2
constexpr double kSteelUltimate = 10e-3;     // εsu
constexpr double kBlockDepth = 0.8;          // λ
constexpr double kBlockStress = 0.85;        // αc
// NBR 6118 17.2.2 takes 0,9 αc fcd where the section narrows from the
// neutral axis toward the compressed edge, as a circle always does (the
// same 10 % as EN 1992-1-1 3.1.7(3)). Kept when the whole section is
// compressed too: one stress for every profile, on the safe side.
constexpr double kNarrowingFactor = 0.9;

// A straight strain profile: ε(y) = top + (bottom − top) y / h, y from the
// most compressed fibre; compression positive.
struct Strain {
    double top;
    double bottom;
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
    // Half the angle the chord subtends: its cosine is the chord's distance
    // from the centre over R, its sine half the chord over R (one arc
    // cosine, no sine or cosine).
    const double cosine = std::clamp((R - a) / R, -1.0, 1.0);
    const double sine = std::sqrt(a * (2 * R - a)) / R;
    const double half = std::acos(cosine);
    const double sector = half - sine * cosine;
    const double area = R * R * sector;
    if (area <= 0)
        return {};
    return {area, 2 * R * sine * sine * sine / (3 * sector)};
}

struct Forces {
    double axial = 0;  // kN
    double moment = 0; // kN·cm, about the centre, compression at the top positive
};

// The bars' heights above the centre at one orientation, worked out once
// for every strain profile tried: the first bar at its angle from the plane
// of bending, each next one a step further, rotated one step at a time (one
// sine and one cosine for the whole ring instead of one per bar).
struct Ring {
    std::vector<double> heights; // cm
};

Ring ringOf(const CircularSection &s, double firstBarAngle)
{
    const double step = s.barCount > 0 ? 2 * std::numbers::pi / s.barCount : 0;
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double cosine = std::cos(firstBarAngle);
    double sine = std::sin(firstBarAngle);
    Ring ring;
    ring.heights.reserve(static_cast<std::size_t>(std::max(s.barCount, 0)));
    for (int i = 0; i < s.barCount; ++i) {
        ring.heights.push_back(s.barRadius * cosine);
        const double nextCosine = cosine * stepCos - sine * stepSin;
        sine = sine * stepCos + cosine * stepSin;
        cosine = nextCosine;
    }
    return ring;
}

// The depth of the neutral axis, where the strain is zero: beyond the
// section (x > h) when all of it is compressed, so that the block of 0,8 x
// grows on to the whole section at x = 1,25 h and not at once; infinite
// under a uniform strain, nothing under tension alone.
double neutralAxisOf(const Strain &strain, double h)
{
    if (strain.top <= 0)
        return 0;
    if (strain.top > strain.bottom)
        return strain.top / (strain.top - strain.bottom) * h;
    return std::numeric_limits<double>::infinity();
}

Forces forcesOf(const CircularSection &s, const Strain &strain, const Ring &ring)
{
    const double h = s.diameter;
    const double R = h / 2;
    Forces out;
    const double block = std::min(kBlockDepth * neutralAxisOf(strain, h), h);
    const Segment compressed = segment(R, block);
    const double blockStress = kNarrowingFactor * kBlockStress * s.fcd;
    out.axial += blockStress * compressed.area;
    out.moment += blockStress * compressed.area * compressed.lever;
    const double slope = (strain.bottom - strain.top) / h; // per cm of depth
    for (const double height : ring.heights) {
        const double y = R - height;
        const double stress = std::clamp(kEs * (strain.top + slope * y), -s.fyd, s.fyd);
        // Within the block the bar takes the place of concrete already counted.
        const double displaced = y <= block ? blockStress : 0;
        const double force = (stress - displaced) * s.barArea;
        out.axial += force;
        out.moment += force * height;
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

// The axial forces of the two end profiles, pure tension and uniform
// compression: every fibre strained alike, so the same at every orientation.
struct EndForces {
    double tension = 0;
    double compression = 0;
};

// Where an orientation's profile lay and how fast the axial force grew with
// t there: the other orientation's solution lies close by.
struct Neighbourhood {
    double t = 0;
    double slope = 0; // kN per unit of t
};

struct OrientationSolution {
    SectionResistance resistance;
    std::optional<Neighbourhood> near;
};

std::optional<OrientationSolution> atOrientation(const CircularSection &s, double axialForce, const Ring &ring,
                                                 const EndForces &ends, const std::optional<Neighbourhood> &start)
{
    // The profile whose axial force is the one acting: the force grows with
    // t, so [low, high] keeps it bracketed while regula falsi (Illinois:
    // the side that stays has its value halved) closes in superlinearly.
    double low = 0;
    double high = 3;
    // Under uniform compression the ring's moment is nil, as the circle's.
    Forces atSolution{ends.compression, 0};
    double fHigh = ends.compression - axialForce;
    if (fHigh < 0)
        return std::nullopt;
    double fLow = ends.tension - axialForce;
    if (fLow >= 0) {
        high = low; // more tension than the bars hold: the pure-tension profile
        atSolution = forcesOf(s, profile(s, low), ring);
    }
    // Closed in when the force is met to a part in 10¹² of the section's
    // capacity: beyond that the residual is rounding, and the halving of
    // the side that stays would creep on for dozens of steps.
    const double tolerance = 1e-12 * (std::fabs(axialForce) + kNarrowingFactor * kBlockStress * s.fcd *
                                                                  std::numbers::pi * s.diameter * s.diameter / 4);
    double solution = high;
    bool solved = false;
    // The last two profiles tried, for the slope the next orientation starts from.
    Neighbourhood last{high, 0};
    double lastForce = fHigh;
    double previousT = low;
    double previousForce = fLow;
    // Tries the profile t, keeping the bracket; the force's residual.
    const auto tryProfile = [&](double t) {
        const Forces at = forcesOf(s, profile(s, t), ring);
        const double f = at.axial - axialForce;
        previousT = last.t;
        previousForce = lastForce;
        last.t = t;
        lastForce = f;
        if (std::fabs(f) <= tolerance) {
            solution = t;
            atSolution = at;
            solved = true;
        } else if (f < 0) {
            low = t;
            fLow = f;
        } else {
            high = t;
            solution = t;
            fHigh = f;
            atSolution = at;
        }
        return f;
    };
    // Near the other orientation's profile: that profile and one twice the
    // Newton step beyond it most often bracket this one's closely.
    if (start && start->slope > 0 && fLow < 0 && start->t > low && start->t < high) {
        const double beyond = start->t - 2 * tryProfile(start->t) / start->slope;
        if (!solved && beyond > low && beyond < high)
            tryProfile(beyond);
    }
    int keptSide = 0;
    for (int i = 0; i < 200 && !solved && fLow < 0 && high - low > 1e-13; ++i) {
        double next = high - fHigh * (high - low) / (fHigh - fLow);
        if (!(next > low && next < high))
            next = (low + high) / 2;
        const bool below = tryProfile(next) < 0;
        if (solved)
            break;
        if (below) {
            if (keptSide == 1)
                fHigh /= 2;
            keptSide = 1;
        } else {
            if (keptSide == -1)
                fLow /= 2;
            keptSide = -1;
        }
    }
    OrientationSolution out{{std::fabs(atSolution.moment), neutralAxisOf(profile(s, solution), s.diameter)}, {}};
    if (last.t != previousT && lastForce != previousForce)
        out.near = Neighbourhood{solution, (lastForce - previousForce) / (last.t - previousT)};
    return out;
}

} // namespace

double crushingForce(const CircularSection &s)
{
    return forcesOf(s, {kConcreteUniform, kConcreteUniform}, ringOf(s, 0)).axial;
}

std::optional<SectionResistance> resistingMoment(const CircularSection &s, double axialForce)
{
    if (!(s.diameter > 0) || !(s.fcd > 0) || s.barCount < 0)
        return std::nullopt;
    // A bar on the plane of bending, and the bars astride it: the weaker governs.
    const Ring onBar = ringOf(s, 0);
    const Ring astride = ringOf(s, s.barCount > 0 ? std::numbers::pi / s.barCount : 0.0);
    const EndForces ends{forcesOf(s, profile(s, 0), onBar).axial, forcesOf(s, profile(s, 3), onBar).axial};
    std::optional<SectionResistance> least;
    std::optional<Neighbourhood> near;
    for (const Ring *ring : {&onBar, &astride}) {
        const std::optional<OrientationSolution> solution = atOrientation(s, axialForce, *ring, ends, near);
        if (!solution)
            return std::nullopt;
        near = solution->near;
        if (!least || solution->resistance.moment < least->moment)
            least = solution->resistance;
    }
    return least;
}

} // namespace garno7
