#include "calc/section_interaction.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <numbers>

namespace garno7 {
namespace {

// A bored pile without fluid: C25 with γc = 3,1, CA-50 with γs = 1,15.
constexpr double kFcd = 25 / 3.1 / 10; // kN/cm²
constexpr double kFyd = 50 / 1.15;     // kN/cm²

// Uniform shortening of 2 ‰: the concrete at 0,85 fcd over the whole
// section, each bar at Es × 2 ‰ = 42 kN/cm² less the concrete it displaces.
// Be 40, 10 ø16: 0,85 × 0,806452 × π × 20² + 10 × 2,010624 × (42 − 0,685484)
// = 861,40 + 830,68 = 1692,08 kN.
TEST(SectionInteraction, CrushingForceByHand)
{
    const CircularSection section{40, 14, 10, 2.010624, kFcd, kFyd};
    EXPECT_DIGITS(crushingForce(section), 1692.084014);
    EXPECT_FALSE(resistingMoment(section, 1700));
    EXPECT_TRUE(resistingMoment(section, 1690));
}

// Plain concrete, Be 40, the neutral axis at the centre with 3,5 ‰ at the
// top: the block is 0,8 × 20 = 16 cm deep, a segment of half-angle
// acos(4/20) = 1,369438 rad, area 400 (1,369438 − 0,979796 × 0,2) =
// 469,3917 cm², its centroid 2 × 20 × 0,979796³ / (3 × 1,173479) =
// 10,687354 cm above the centre. N = 0,685484 × 469,3917 = 321,7604 kN and
// M = 321,7604 × 10,687354 = 3438,77 kN·cm.
TEST(SectionInteraction, PlainConcreteByHand)
{
    const CircularSection section{40, 14, 0, 0, kFcd, kFyd};
    const std::optional<SectionResistance> resistance = resistingMoment(section, 321.7604331);
    ASSERT_TRUE(resistance);
    EXPECT_NEAR(resistance->neutralAxis, 20, 1e-6);
    EXPECT_DIGITS(resistance->moment, 3438.767536);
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

} // namespace
} // namespace garno7
