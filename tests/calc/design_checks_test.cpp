#include "calc/design_checks.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace garno7 {
namespace {

using test::designOf;
using test::workedExample;

// Hand figures of the worked example used below: Ap = 1256.64 cm²,
// Abar = 2.010624 cm², As = AsMin = 10.05312 cm², Nl = 5, r = 13.7 cm,
// st = 19 cm, fbd = 2.25 × 0.7 × 0.3 × 12^(2/3) / 1.4 = 1.76900044 MPa and
// lb before rounding = 16 × 434.782609 / 40 / 1.76900044 = 98.3114755 cm.

DesignCheck checkOf(const DesignChecks &checks, CheckId id)
{
    const std::size_t index = static_cast<std::size_t>(id);
    EXPECT_EQ(checks.at(index).id, id) << "the checks come in CheckId order";
    return checks.at(index);
}

DesignChecks checksOf(const PileInputs &in, const BlockHeight &block = {}, const FixedParameters &fixed = {})
{
    return checkDesign(designOf(in, fixed), block);
}

// What the rule asks for and what the pile offers, as the rule reads them:
// "left ≥ right" asks right and offers left; "left ≤ right" the other way.
double demandOf(const DesignCheck &check)
{
    return check.rule().relation == Relation::AtLeast ? check.right : check.left;
}
double capacityOf(const DesignCheck &check)
{
    return check.rule().relation == Relation::AtLeast ? check.left : check.right;
}

const char *statusText(CheckStatus status)
{
    switch (status) {
    case CheckStatus::Meets:
        return "meets";
    case CheckStatus::Fails:
        return "fails";
    case CheckStatus::NotChecked:
        return "not checked";
    }
    return "?";
}

TEST(DesignChecks, WorkedExampleVerdicts)
{
    const DesignChecks checks = checksOf(workedExample(), {80, 10});
    struct Verdict {
        CheckId id;
        CheckStatus status;
    };
    const Verdict verdicts[] = {
        {CheckId::AllowableLoad, CheckStatus::Fails},               // 500 > 259.40 kN
        {CheckId::AnchorageInBlock, CheckStatus::Fails},            // 10 + 98.31 + 5 = 113.31 > 80 cm
        {CheckId::SteelPlaced, CheckStatus::Meets},                 // 5 × 2.010624 = 10.05312 = As
        {CheckId::MaximumSteelRatio, CheckStatus::Meets},           // 10.05312 / 1256.64 = 0.8 %
        {CheckId::MinimumSteel, CheckStatus::Meets},                // máx(3.864, 5.02656) ≤ 10.05312
        {CheckId::MinimumBarCount, CheckStatus::Fails},             // 5 < 6
        {CheckId::MinimumBarDiameter, CheckStatus::Meets},          // 16 ≥ 10 mm
        {CheckId::MaximumBarDiameter, CheckStatus::Meets},          // 16 ≤ 400 / 8 = 50 mm
        {CheckId::ClearSpacingOf20mm, CheckStatus::Meets},          // 145.05 ≥ 20 mm
        {CheckId::ClearSpacingOfOneBar, CheckStatus::Meets},        // 145.05 ≥ 16 mm
        {CheckId::AxisSpacingOf40cm, CheckStatus::Meets},           // 16.11 ≤ 40 cm
        {CheckId::StirrupDiameterOf5mm, CheckStatus::Meets},        // 5 ≥ 5 mm
        {CheckId::StirrupDiameterOfQuarterBar, CheckStatus::Meets}, // 5 ≥ 4 mm
        {CheckId::StirrupSpacingOf20cm, CheckStatus::Meets},        // 19 ≤ 20 cm
        {CheckId::StirrupSpacingOfSection, CheckStatus::Meets},     // 19 ≤ 40 cm
        {CheckId::StirrupSpacingOfBars, CheckStatus::Meets},        // 19 ≤ 12 × 1.6 = 19.2 cm
    };
    ASSERT_EQ(std::size(verdicts), kCheckCount);
    for (const Verdict &v : verdicts) {
        const DesignCheck &check = checkOf(checks, v.id);
        EXPECT_STREQ(statusText(check.status), statusText(v.status)) << check.name();
        EXPECT_EQ(check.reason, NotMadeReason::None) << check.name();
    }

    // The figures a report prints, by hand.
    const DesignCheck &load = checkOf(checks, CheckId::AllowableLoad);
    EXPECT_DIGITS(demandOf(load), 500.0);
    EXPECT_DIGITS(capacityOf(load), 259.400655);

    const DesignCheck &block = checkOf(checks, CheckId::AnchorageInBlock);
    EXPECT_DIGITS(demandOf(block), 113.311475);
    EXPECT_EQ(capacityOf(block), 80);

    const DesignCheck &minimum = checkOf(checks, CheckId::MinimumSteel);
    EXPECT_DIGITS(demandOf(minimum), 5.02656); // 0.4 % of 1256.64 beats 0.15 × 1120 × 1.15 / 50 = 3.864
    EXPECT_DIGITS(capacityOf(minimum), 10.05312);

    // Chord between neighbours: 2 × 13.7 × sin(36°) = 16.1053159 cm.
    EXPECT_DIGITS(demandOf(checkOf(checks, CheckId::AxisSpacingOf40cm)), 16.1053159);
    EXPECT_DIGITS(capacityOf(checkOf(checks, CheckId::ClearSpacingOf20mm)), 145.053159);
    EXPECT_DIGITS(capacityOf(checkOf(checks, CheckId::StirrupSpacingOfBars)), 19.2);
}

TEST(DesignChecks, AllowableLoadAtItsLimit)
{
    // Pa does not depend on P: 259.400655 kN for every load below.
    struct Case {
        double P;
        CheckStatus status;
        double shortfall;
    };
    for (const Case c : {Case{259.40, CheckStatus::Meets, 0}, Case{259.41, CheckStatus::Fails, 0.009345}}) {
        PileInputs in = workedExample();
        in.P = c.P;
        const DesignCheck &check = checkOf(checksOf(in), CheckId::AllowableLoad);
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << "P = " << c.P;
        if (c.status == CheckStatus::Fails) {
            EXPECT_NEAR(demandOf(check) - capacityOf(check), c.shortfall, 1e-6) << "P = " << c.P;
        }
    }
}

TEST(DesignChecks, BlockMustHoldTheAnchorageBeforeRounding)
{
    // Deb + lb + cob = 10 + 98.3114755 + 5 = 113.3114755 cm. With lb rounded
    // to 98 cm, 113.31 would wrongly pass.
    struct Case {
        BlockHeight block;
        CheckStatus status;
    };
    const Case cases[] = {
        {{113.32, 10}, CheckStatus::Meets},
        {{113.31, 10}, CheckStatus::Fails},
        {{123.32, 20}, CheckStatus::Meets},
        {{123.31, 20}, CheckStatus::Fails},
    };
    for (const Case &c : cases) {
        const DesignCheck &check = checkOf(checksOf(workedExample(), c.block), CheckId::AnchorageInBlock);
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << "Hb = " << *c.block.Hb;
    }
}

TEST(DesignChecks, BlockNotGivenIsNotCheckedNorFailed)
{
    struct Case {
        BlockHeight block;
        std::optional<double> needed; // what Hb must reach, when Deb is known
    };
    const Case cases[] = {
        {{std::nullopt, 10}, 113.311475},
        {{80, std::nullopt}, std::nullopt},
        {{std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const Case &c : cases) {
        const DesignChecks checks = checksOf(workedExample(), c.block);
        const DesignCheck &check = checkOf(checks, CheckId::AnchorageInBlock);
        EXPECT_STREQ(statusText(check.status), "not checked");
        EXPECT_EQ(check.reason, NotMadeReason::NotInformed);
        if (c.needed)
            EXPECT_DIGITS(demandOf(check), *c.needed);
        else
            EXPECT_TRUE(std::isnan(demandOf(check)));
        // The other checks go on as before.
        EXPECT_STREQ(statusText(checkOf(checks, CheckId::AllowableLoad).status), "fails");
    }
}

TEST(DesignChecks, SteelPlacedCanFallShortOfTheSteelRequired)
{
    // Nl is As / Abar rounded to the nearest bar, so it may round down.
    PileInputs thinnerBars = workedExample(); // As = 16.244992, Abar = 1.2271875: 13.24 → 13 bars
    thinnerBars.De = 1200;
    thinnerBars.P = 600;
    thinnerBars.M = 40;
    thinnerBars.Nf = 12;
    thinnerBars.Np = 18;
    thinnerBars.Fil = 12.5;
    thinnerBars.cob = 4;
    PileInputs largeLoad = workedExample(); // As = 1525.780992, Abar = 2.010624: 758.86 → 759 bars
    largeLoad.P = 40000;
    largeLoad.M = 0;

    struct Case {
        const char *what;
        PileInputs in;
        double placed;
        CheckStatus status;
        double shortfall;
    };
    const Case cases[] = {
        // 5 × 2.010624 = 10.05312, exactly As by another route.
        {"worked example", workedExample(), 10.05312, CheckStatus::Meets, 0},
        // 13 × 1.2271875 = 15.9534375; 16.244992 − 15.9534375 = 0.2915545.
        {"rounded down", thinnerBars, 15.9534375, CheckStatus::Fails, 0.2915545},
        // 759 × 2.010624 = 1526.063616.
        {"rounded up", largeLoad, 1526.063616, CheckStatus::Meets, 0},
    };
    for (const Case &c : cases) {
        const DesignCheck &check = checkOf(checksOf(c.in), CheckId::SteelPlaced);
        EXPECT_DIGITS(capacityOf(check), c.placed) << c.what;
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << c.what;
        if (c.status == CheckStatus::Fails) {
            EXPECT_NEAR(demandOf(check) - capacityOf(check), c.shortfall, 1e-9) << c.what;
        }
    }
}

TEST(DesignChecks, SteelRatioAtMostEightPercent)
{
    // M = 0, so Nd = 1.68 P and As = (Nd − 861.696) × 0.023.
    struct Case {
        double P;
        double percent;
        CheckStatus status;
    };
    const Case cases[] = {
        // Nd = 5233.2, As = 100.544592, 50.007 → 50 bars: 100.5312 / 1256.64 = 8 %.
        {3115, 8, CheckStatus::Meets},
        // Nd = 5334, As = 102.862992, 51.16 → 51 bars: 102.541824 / 1256.64 = 8.16 %.
        {3175, 8.16, CheckStatus::Fails},
    };
    for (const Case &c : cases) {
        PileInputs in = workedExample();
        in.P = c.P;
        in.M = 0;
        const DesignCheck &check = checkOf(checksOf(in), CheckId::MaximumSteelRatio);
        EXPECT_DIGITS(demandOf(check), c.percent) << "P = " << c.P;
        EXPECT_EQ(capacityOf(check), 8);
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << "P = " << c.P;
    }
}

TEST(DesignChecks, MinimumSteelForTheAxialForce)
{
    // With fck 50 MPa the concrete carries 0.8 × 1256.64 × 50 / 14 = 3590.4 kN,
    // so As stays at AsMin = 10.05312 (5 bars) while 0.15 Nd / fyd grows:
    // 0.15 × Nd × 1.15 / 50 = 0.00345 Nd, with Nd = 1.68 P for M = 0.
    FixedParameters strongConcrete;
    strongConcrete.fck = 50;
    struct Case {
        double P;
        double required;
        CheckStatus status;
    };
    const Case cases[] = {
        {1734, 10.050264, CheckStatus::Meets}, // Nd = 2913.12
        {1735, 10.05606, CheckStatus::Fails},  // Nd = 2914.8
    };
    for (const Case &c : cases) {
        PileInputs in = workedExample();
        in.P = c.P;
        in.M = 0;
        const DesignCheck &check = checkOf(checksOf(in, {}, strongConcrete), CheckId::MinimumSteel);
        EXPECT_DIGITS(demandOf(check), c.required) << "P = " << c.P;
        EXPECT_DIGITS(capacityOf(check), 10.05312) << "P = " << c.P;
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << "P = " << c.P;
    }
}

struct InputCase {
    const char *what;
    CheckId id;
    double Be;
    double Fil;
    double Fit;
    CheckStatus status;
};

void expectVerdicts(std::initializer_list<InputCase> cases, const FixedParameters &fixed = {})
{
    for (const InputCase &c : cases) {
        PileInputs in = workedExample();
        in.Be = c.Be;
        in.Fil = c.Fil;
        in.Fit = c.Fit;
        const DesignCheck &check = checkOf(checksOf(in, {}, fixed), c.id);
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << c.what;
    }
}

TEST(DesignChecks, LongitudinalBars)
{
    using enum CheckId;
    expectVerdicts({
        // 10.05312 / (1.5² × 3.1416 / 4 = 1.767150) = 5.69 → 6 bars.
        {"øl 15: six bars", MinimumBarCount, 40, 15, 5, CheckStatus::Meets},
        {"øl 16: five bars", MinimumBarCount, 40, 16, 5, CheckStatus::Fails},
        {"øl 10 mm", MinimumBarDiameter, 40, 10, 5, CheckStatus::Meets},
        {"øl 9.9 mm", MinimumBarDiameter, 40, 9.9, 5, CheckStatus::Fails},
        // Be 40 cm: an eighth is 5 cm = 50 mm.
        {"øl 50 mm in Be 40 cm", MaximumBarDiameter, 40, 50, 5, CheckStatus::Meets},
        {"øl 50.1 mm in Be 40 cm", MaximumBarDiameter, 40, 50.1, 5, CheckStatus::Fails},
    });
}

TEST(DesignChecks, Stirrups)
{
    using enum CheckId;
    expectVerdicts({
        {"øt 5 mm", StirrupDiameterOf5mm, 40, 16, 5, CheckStatus::Meets},
        {"øt 4.9 mm", StirrupDiameterOf5mm, 40, 16, 4.9, CheckStatus::Fails},
        {"øt 5 = 20 / 4", StirrupDiameterOfQuarterBar, 40, 20, 5, CheckStatus::Meets},
        {"øt 5 < 20.4 / 4 = 5.1", StirrupDiameterOfQuarterBar, 40, 20.4, 5, CheckStatus::Fails},
        // st = whole(12 × øl / 10): 20.4 → 20, 20.52 → 21.
        {"øl 17: st 20 cm", StirrupSpacingOf20cm, 40, 17, 5, CheckStatus::Meets},
        {"øl 17.1: st 21 cm", StirrupSpacingOf20cm, 40, 17.1, 5, CheckStatus::Fails},
        {"st 19 in Be 19", StirrupSpacingOfSection, 19, 16, 5, CheckStatus::Meets},
        {"st 19 in Be 18.9", StirrupSpacingOfSection, 18.9, 16, 5, CheckStatus::Fails},
        // The spacing built is whole: 12 for øl 10 is exactly 12 øl; 9.6 rounds
        // up to 10, beyond 12 × 0.8 = 9.6 cm.
        {"øl 10: st 12 cm", StirrupSpacingOfBars, 40, 10, 5, CheckStatus::Meets},
        {"øl 8: st 10 cm", StirrupSpacingOfBars, 40, 8, 5, CheckStatus::Fails},
    });
}

TEST(DesignChecks, BarSpacingIsTheChordBetweenNeighbours)
{
    // Bars of 16 mm on a circle of radius r: neighbours are 2 r sin(π / Nl)
    // apart between axes, and that less 16 mm between faces. Six bars give a
    // chord of r (sin 30° = 1/2); two bars, a diameter 2r.
    struct Case {
        const char *what;
        std::int16_t Nl;
        double r;
        CheckStatus clear20mm;
        CheckStatus clearOneBar;
        CheckStatus axis40cm;
    };
    constexpr CheckStatus meets = CheckStatus::Meets;
    constexpr CheckStatus fails = CheckStatus::Fails;
    const Case cases[] = {
        {"clear 36 − 16 = 20 mm", 6, 3.6, meets, meets, meets},
        {"clear 35.9 − 16 = 19.9 mm", 6, 3.59, fails, meets, meets},
        {"clear 32 − 16 = 16 mm", 6, 3.2, fails, meets, meets},
        {"clear 31.9 − 16 = 15.9 mm", 6, 3.19, fails, fails, meets},
        {"axes 40 cm", 6, 40, meets, meets, meets},
        {"axes 40.01 cm", 6, 40.01, meets, meets, fails},
        // The arc π × 20 = 62.8 cm would fail; the chord is 40 cm.
        {"two bars, axes 2 × 20 = 40 cm", 2, 20, meets, meets, meets},
        {"two bars, axes 2 × 20.01 = 40.02 cm", 2, 20.01, meets, meets, fails},
    };
    for (const Case &c : cases) {
        PileDesign design = designOf(workedExample());
        design.results.Nl = c.Nl;
        design.values[indexOf(Quantity::Nl)] = c.Nl;
        design.values[indexOf(Quantity::r)] = c.r;
        const DesignChecks checks = checkDesign(design, {});
        EXPECT_STREQ(statusText(checkOf(checks, CheckId::ClearSpacingOf20mm).status), statusText(c.clear20mm))
            << c.what;
        EXPECT_STREQ(statusText(checkOf(checks, CheckId::ClearSpacingOfOneBar).status), statusText(c.clearOneBar))
            << c.what;
        EXPECT_STREQ(statusText(checkOf(checks, CheckId::AxisSpacingOf40cm).status), statusText(c.axis40cm)) << c.what;
    }
}

TEST(DesignChecks, OneBarHasNoNeighbourToBeSpacedFrom)
{
    // øl 50 mm in the worked example: 10.05312 / 19.635 = 0.51 → one bar.
    PileInputs in = workedExample();
    in.Fil = 50;
    const DesignChecks checks = checksOf(in);
    for (const CheckId id : {CheckId::ClearSpacingOf20mm, CheckId::ClearSpacingOfOneBar, CheckId::AxisSpacingOf40cm}) {
        const DesignCheck &check = checkOf(checks, id);
        EXPECT_STREQ(statusText(check.status), "not checked") << check.name();
        EXPECT_EQ(check.reason, NotMadeReason::NotApplicable) << check.name();
    }
    EXPECT_STREQ(statusText(checkOf(checks, CheckId::MinimumBarCount).status), "fails");
}

TEST(DesignChecks, CalculatedFiguresMeetGiveOrTakeTheirLastDigitsTypedOnesExactly)
{
    struct Case {
        double left; // what is offered, against a requirement "left ≥ right"
        double right;
        Exactness exactness;
        bool holds;
    };
    constexpr Exactness calculated = Exactness::WithTolerance;
    const Case cases[] = {
        {10.05312, 10.053120000000002, calculated, true}, // 5 × 2.010624 against 0.8 % of 1256.64
        {15.999999999999996, 16, calculated, true},       // 2 × 3.2 × sin 30° × 10 − 16 against 16 mm
        {10.05312, 10.05313, calculated, false},          // one part in a million is a real shortfall
        {0, -1, calculated, true},
        {1, std::numeric_limits<double>::quiet_NaN(), calculated, false},
        {9.99999999, 10, Exactness::Exact, false}, // øl typed 9,99999999 mm is not 10 mm
        {10, 10, Exactness::Exact, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(holds(c.left, Relation::AtLeast, c.right, c.exactness), c.holds) << c.left << " against " << c.right;
}

TEST(DesignChecks, TypedValuesAndLimitsAreComparedExactly)
{
    EXPECT_EQ(exactnessOf(ruleOf(CheckId::MinimumBarDiameter)), Exactness::Exact);
    EXPECT_EQ(exactnessOf(ruleOf(CheckId::MinimumBarCount)), Exactness::Exact);
    EXPECT_EQ(exactnessOf(ruleOf(CheckId::AllowableLoad)), Exactness::WithTolerance);

    PileInputs in = workedExample();
    in.Fil = 9.99999999;
    EXPECT_STREQ(statusText(checkOf(checksOf(in), CheckId::MinimumBarDiameter).status), "fails");
}

} // namespace
} // namespace garno7
