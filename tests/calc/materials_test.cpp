#include "calc/materials.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <optional>

namespace garno7 {
namespace {

using test::designOf;
using test::workedExample;

MaterialQuantities materialsOf(const PileInputs &in, const BlockHeight &block)
{
    return materialQuantities(designOf(in), block);
}

TEST(LinearMass, NominalMassesOfNbr7480AndTheFormulaElsewhere)
{
    struct Case {
        double diameter;
        double kgPerMetre;
        bool nominal;
    };
    const Case cases[] = {
        {5, 0.154, true},         {6.3, 0.245, true}, {8, 0.395, true},  {10, 0.617, true},    {12.5, 0.963, true},
        {16, 1.578, true},        {25, 3.853, true},  {40, 9.865, true}, {18, 1.99908, false}, // 0.00617 × 18²
        {9.5, 0.5568425, false},                                                               // 0.00617 × 9.5²
        {16.5, 1.6797825, false}, // no bar of 16.5 mm: 0.00617 × 16.5²
    };
    for (const Case &c : cases) {
        const LinearMass mass = linearMassOf(c.diameter);
        EXPECT_DIGITS(mass.kgPerMetre, c.kgPerMetre) << c.diameter;
        EXPECT_EQ(mass.nominal, c.nominal) << c.diameter;
    }
}

// The steel each diameter is bought in: a CA-50 bar where ABNT NBR 7480
// makes bars of it (8 and 10 mm are bars and wires: bars, the design's
// steel), a CA-60 wire where it makes only wires, none elsewhere.
TEST(SteelClass, BarsWhereTheStandardMakesBarsWiresWhereOnlyWires)
{
    const std::pair<double, SteelClass> cases[] = {
        {5, SteelClass::CA60},          {4.2, SteelClass::CA60}, {6, SteelClass::CA60},
        {6.3, SteelClass::CA50},        {8, SteelClass::CA50},   {10, SteelClass::CA50},
        {12.5, SteelClass::CA50},       {32, SteelClass::CA50},  {18, SteelClass::NotStandard},
        {9.5, SteelClass::NotStandard},
    };
    for (const auto &[diameter, steel] : cases)
        EXPECT_EQ(steelClassOf(diameter), steel) << diameter;
    EXPECT_EQ(steelClassName(SteelClass::CA60), "CA-60");
    EXPECT_EQ(steelClassName(SteelClass::NotStandard), "");
}

TEST(MaterialQuantities, WorkedExampleByHand)
{
    // Ap = 1256.64 cm², De = 1000 cm: 1.25664 m³.
    // Bars: 5 ø16 of 1000 − 5 + 10 + 98.3114755 = 1103.311475 cm, 1.578 kg/m.
    // Stirrups: 54 ø5 of 3.1416 × (40 − 2 × 5 − 0.5) = 92.6772 cm, 0.154 kg/m.
    const MaterialQuantities m = materialsOf(workedExample(), {80, 10});
    ASSERT_TRUE(m.concreteVolume && m.longitudinalBars && m.stirrups);
    EXPECT_DIGITS(*m.concreteVolume, 1.25664);

    const BarItem &bars = *m.longitudinalBars;
    EXPECT_EQ(bars.position->position, "N1");
    EXPECT_EQ(bars.steelClass, SteelClass::CA50);
    EXPECT_EQ(bars.count, 5);
    EXPECT_EQ(bars.diameter, 16);
    EXPECT_DIGITS(bars.unitLength, 11.03311475);
    EXPECT_DIGITS(bars.totalLength, 55.16557377);
    EXPECT_DIGITS(bars.mass.kgPerMetre, 1.578);
    EXPECT_DIGITS(bars.totalMass, 87.05127541);

    const BarItem &stirrups = *m.stirrups;
    EXPECT_EQ(stirrups.position->position, "N2");
    EXPECT_EQ(stirrups.steelClass, SteelClass::CA60); // ø5 is made only as wire
    EXPECT_EQ(stirrups.count, 54);
    EXPECT_EQ(stirrups.diameter, 5);
    EXPECT_DIGITS(stirrups.unitLength, 0.926772);
    EXPECT_DIGITS(stirrups.totalLength, 50.045688);
    EXPECT_DIGITS(stirrups.totalMass, 7.70703595);

    EXPECT_DIGITS(m.steelMass(), 94.75831136);
}

TEST(MaterialQuantities, BarLengthTakesTheEmbedmentWhenGiven)
{
    struct Case {
        const char *what;
        PileInputs in;
        BlockHeight block;
        int count;
        double unitLength; // m
        double totalMass;  // kg
    };
    PileInputs thicker = workedExample();
    thicker.Fil = 18; // Abar = 2.544696 cm², 10.05312 / 2.544696 = 3.95 → 4 bars; lb = 110.6004099 cm
    const Case cases[] = {
        // No Deb: 1000 − 5 + 0 + 98.3114755 = 1093.311475 cm; 5 × 10.93311475 × 1.578.
        {"Deb not given", workedExample(), {80, std::nullopt}, 5, 10.93311475, 86.26227541},
        // 1000 − 5 + 10 + 110.6004099 = 1115.600410 cm; 4 × 11.15600410 × 0.00617 × 18².
        {"diameter off the table", thicker, {80, 10}, 4, 11.15600410, 89.20697870},
    };
    for (const Case &c : cases) {
        const MaterialQuantities m = materialsOf(c.in, c.block);
        ASSERT_TRUE(m.longitudinalBars) << c.what;
        EXPECT_EQ(m.longitudinalBars->count, c.count) << c.what;
        EXPECT_DIGITS(m.longitudinalBars->unitLength, c.unitLength) << c.what;
        EXPECT_DIGITS(m.longitudinalBars->totalMass, c.totalMass) << c.what;
    }
}

TEST(MaterialQuantities, PartsWithoutRoomOrLengthAreLeftOut)
{
    // A cover of 20 cm leaves the stirrup's axis at 40 − 40 − 0.5 < 0.
    PileInputs thickCover = workedExample();
    thickCover.cob = 20;
    const MaterialQuantities covered = materialsOf(thickCover, {});
    EXPECT_FALSE(covered.stirrups);
    ASSERT_TRUE(covered.longitudinalBars);
    EXPECT_DIGITS(covered.steelMass(), covered.longitudinalBars->totalMass);

    PileInputs negativeLength = workedExample();
    negativeLength.De = -1000;
    const MaterialQuantities negative = materialsOf(negativeLength, {});
    EXPECT_FALSE(negative.concreteVolume);
    EXPECT_FALSE(negative.longitudinalBars); // −1000 − 5 + 98.3 < 0
}

} // namespace
} // namespace garno7
