#include "calc/section_interaction.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace garno7 {
namespace {

// A bored pile without fluid: C25 with γc = 3,1, CA-50 with γs = 1,15.
constexpr double kFcd = 25 / 3.1 / 10; // kN/cm²
constexpr double kFyd = 50 / 1.15;     // kN/cm²

// Uniform shortening of 2 ‰: the concrete at 0,9 × 0,85 fcd = 0,616935 kN/cm²
// over the whole section (a circle narrows toward its compressed edge), each
// bar at Es × 2 ‰ = 42 kN/cm² less the concrete it displaces. Be 40, 10 ø16:
// 0,616935 × π × 20² + 10 × 2,010624 × (42 − 0,616935) = 775,26 + 832,06
// = 1607,32 kN. With the undiminished 0,85 fcd it would be 1692,08 kN.
TEST(SectionInteraction, CrushingForceByHand)
{
    const CircularSection section{40, 14, 10, 2.010624, kFcd, kFyd};
    EXPECT_DIGITS(crushingForce(section), 1607.321821);
    EXPECT_FALSE(resistingMoment(section, 1610));
    EXPECT_TRUE(resistingMoment(section, 1605));
}

// Plain concrete, Be 40, the neutral axis at the centre with 3,5 ‰ at the
// top: the block is 0,8 × 20 = 16 cm deep, a segment of half-angle
// acos(4/20) = 1,369438 rad, area 400 (1,369438 − 0,979796 × 0,2) =
// 469,3917 cm², its centroid 2 × 20 × 0,979796³ / (3 × 1,173479) =
// 10,687354 cm above the centre. At 0,9 × 0,85 fcd = 0,616935 kN/cm²,
// N = 0,616935 × 469,3917 = 289,5844 kN and M = 289,5844 × 10,687354 =
// 3094,89 kN·cm.
TEST(SectionInteraction, PlainConcreteByHand)
{
    const CircularSection section{40, 14, 0, 0, kFcd, kFyd};
    const std::optional<SectionResistance> resistance = resistingMoment(section, 289.5843898);
    ASSERT_TRUE(resistance);
    EXPECT_NEAR(resistance->neutralAxis, 20, 1e-6);
    EXPECT_DIGITS(resistance->moment, 3094.890782);
}

// The pile a reviewer found short: P 200 kN, M 200 kN·m, Be 60 with 29 ø10
// on a circle of r = 24 cm. Checked against an interaction diagram of the
// same section, its capacity under Pd = 280 kN lies between 215 and
// 231 kN·m, below the 280 kN·m asked.
TEST(SectionInteraction, AReviewersPileFallsShort)
{
    const CircularSection section{60, 24, 29, 0.7854, kFcd, kFyd};
    const std::optional<SectionResistance> resistance = resistingMoment(section, 280);
    ASSERT_TRUE(resistance);
    EXPECT_GT(resistance->moment / 100, 215);
    EXPECT_LT(resistance->moment / 100, 231);
}

// The same ultimate state worked another way: the neutral axis depth x as
// the unknown, the strain profile from whichever limit x reaches first
// (10 ‰ at the deepest bar's circle, 3,5 ‰ at the top, 2 ‰ at 3/7 of the
// depth once the whole section is compressed), the block of 0,8 x summed
// over 4 000 thin strips and each bar placed by its own angle; x found by
// bisection on the axial force. Returns the moment in kN·cm and x.
std::pair<double, double> stripsMoment(const CircularSection &s, double axialForce, double firstBarAngle)
{
    const double h = s.diameter;
    const double R = h / 2;
    const double d = R + s.barRadius;
    const double stress = 0.9 * 0.85 * s.fcd;
    const auto forces = [&](double x) {
        double curvature = 0; // strain per cm, ε(y) = curvature × (x − y)
        if (x <= 3.5e-3 * d / (3.5e-3 + 10e-3))
            curvature = 10e-3 / (d - x);
        else if (x <= h)
            curvature = 3.5e-3 / x;
        else
            curvature = 2e-3 / (x - 3 * h / 7);
        const double block = std::clamp(0.8 * x, 0.0, h);
        constexpr int kStrips = 4000;
        double N = 0;
        double M = 0;
        for (int i = 0; i < kStrips; ++i) {
            const double y = (i + 0.5) * block / kStrips;
            const double width = 2 * std::sqrt(std::max(0.0, R * R - (R - y) * (R - y)));
            const double force = stress * width * block / kStrips;
            N += force;
            M += force * (R - y);
        }
        for (int bar = 0; bar < s.barCount; ++bar) {
            const double height = s.barRadius * std::cos(firstBarAngle + 2 * std::numbers::pi * bar / s.barCount);
            const double y = R - height;
            const double steel = std::clamp(21000 * curvature * (x - y), -s.fyd, s.fyd);
            const double force = (steel - (y <= block ? stress : 0)) * s.barArea;
            N += force;
            M += force * height;
        }
        return std::pair{N, M};
    };
    double low = -100 * h;
    double high = 1000 * h;
    for (int i = 0; i < 100; ++i) {
        const double x = (low + high) / 2;
        (forces(x).first < axialForce ? low : high) = x;
    }
    return {std::fabs(forces(high).second), high};
}

// Sections from a thin pile with four bars to a wide one with thirty, under
// forces from none to nearly what crushes them: the moment of the solver
// and of the strips agree to a part in 10⁴ (the strips' own error), and so
// does the neutral axis where it lies within the section.
TEST(SectionInteraction, AgreesWithTheSectionSummedInStrips)
{
    const CircularSection sections[] = {
        {30, 10.7, 4, 0.7854, kFcd, kFyd},   {40, 14, 10, 2.010624, kFcd, kFyd}, {50, 19.1, 7, 1.2272, kFcd, kFyd},
        {60, 24, 29, 0.7854, kFcd, kFyd},    {80, 32.9, 12, 4.9087, kFcd, kFyd}, {100, 42.4, 30, 3.1416, kFcd, kFyd},
        {120, 52.2, 16, 8.0425, kFcd, kFyd},
    };
    for (const CircularSection &section : sections) {
        for (const double share : {0.0, 0.05, 0.2, 0.4, 0.6, 0.8, 0.95}) {
            const double force = share * crushingForce(section);
            const std::optional<SectionResistance> solved = resistingMoment(section, force);
            ASSERT_TRUE(solved) << section.diameter << " cm, " << force << " kN";
            const auto onBar = stripsMoment(section, force, 0);
            const auto astride = stripsMoment(section, force, std::numbers::pi / section.barCount);
            const auto &weaker = onBar.first <= astride.first ? onBar : astride;
            EXPECT_NEAR(solved->moment, weaker.first, 1e-4 * weaker.first)
                << section.diameter << " cm, " << section.barCount << " bars, " << force << " kN";
            if (weaker.second < section.diameter) {
                EXPECT_NEAR(solved->neutralAxis, weaker.second, 1e-3 * section.diameter)
                    << section.diameter << " cm, " << section.barCount << " bars, " << force << " kN";
            }
        }
    }
}

} // namespace
} // namespace garno7
