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
        {CheckId::DeepFoundationLength, CheckStatus::Meets},        // 1000 ≥ 300 cm
        {CheckId::DeepFoundationSlenderness, CheckStatus::Meets},   // 1000 ≥ 8 × 40 = 320 cm
        {CheckId::TipShare, CheckStatus::Meets},                    // 500 ≤ 1.25 × 424.55 = 530.69 kN
        {CheckId::Bending, CheckStatus::Meets},                     // máx(1.4 × 20; 700 × 2.7 / 100) = 28 ≤ 55.54
        {CheckId::ClearSpacingOfAggregate, CheckStatus::Meets},     // 145.05 ≥ 1.2 × 19 = 22.8 mm
        {CheckId::CoverOfClass, CheckStatus::Meets},                // 5 ≥ 3 cm (CAA II, in contact with the soil)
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

// The pile rules on each side of their limits, worked by hand on the worked
// example (Be 40, De 1000, P 500, M 20; Pf = 424,550991 kN):
// De ≥ 300 cm; De ≥ 8 Be; P ≤ 1,25 Pf = 530,69 kN unless the tip's cleaning
// is assured; the cover of CAA III (4 cm) and IV (5 cm); 1,2 dmáx.
TEST(DesignChecks, PileRulesOnEachSideOfTheirLimits)
{
    struct Case {
        const char *what;
        CheckId id;
        PileInputs in;
        ProjectCriteria criteria;
        CheckStatus status;
    };
    PileInputs shortPile = workedExample(); // Be 25: 8 Be = 200, so De decides
    shortPile.Be = 25;
    shortPile.cob = 3;
    PileInputs at300 = shortPile;
    at300.De = 300;
    PileInputs at299 = shortPile;
    at299.De = 299;
    PileInputs at320 = workedExample();
    at320.De = 320;
    PileInputs at319 = workedExample();
    at319.De = 319;
    PileInputs load530 = workedExample();
    load530.P = 530;
    PileInputs load531 = workedExample();
    load531.P = 531;
    ProjectCriteria cleaned;
    cleaned.tipCleaned = true;
    ProjectCriteria classIII;
    classIII.aggressiveness = Aggressiveness::III;
    ProjectCriteria classIV;
    classIV.aggressiveness = Aggressiveness::IV;
    ProjectCriteria coarse; // 1,2 × 125 = 150 mm > 145,05 mm clear between the worked example's bars
    coarse.aggregateSize = 125;
    ProjectCriteria fine; // 1,2 × 120 = 144 mm
    fine.aggregateSize = 120;
    const Case cases[] = {
        {"De 300 cm", CheckId::DeepFoundationLength, at300, {}, CheckStatus::Meets},
        {"De 299 cm", CheckId::DeepFoundationLength, at299, {}, CheckStatus::Fails},
        {"De 320 = 8 × 40", CheckId::DeepFoundationSlenderness, at320, {}, CheckStatus::Meets},
        {"De 319 < 8 × 40", CheckId::DeepFoundationSlenderness, at319, {}, CheckStatus::Fails},
        {"P 530 ≤ 530,69", CheckId::TipShare, load530, {}, CheckStatus::Meets},
        {"P 531 > 530,69", CheckId::TipShare, load531, {}, CheckStatus::Fails},
        {"P 531, tip cleaned", CheckId::TipShare, load531, cleaned, CheckStatus::NotChecked},
        {"cob 5 = 5 cm, CAA IV", CheckId::CoverOfClass, workedExample(), classIV, CheckStatus::Meets},
        {"cob 5 ≥ 4 cm, CAA III", CheckId::CoverOfClass, workedExample(), classIII, CheckStatus::Meets},
        {"cob 3 < 4 cm, CAA III", CheckId::CoverOfClass, shortPile, classIII, CheckStatus::Fails},
        {"1,2 × 120 = 144 ≤ 145,05 mm", CheckId::ClearSpacingOfAggregate, workedExample(), fine, CheckStatus::Meets},
        {"1,2 × 125 = 150 > 145,05 mm", CheckId::ClearSpacingOfAggregate, workedExample(), coarse, CheckStatus::Fails},
    };
    for (const Case &c : cases) {
        const DesignCheck check = checkOf(checkDesign(designOf(c.in), {}, c.criteria), c.id);
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << c.what;
    }
    const DesignCheck lifted = checkOf(checkDesign(designOf(load531), {}, cleaned), CheckId::TipShare);
    EXPECT_EQ(lifted.reason, NotMadeReason::ByCriteria);
}

// The moment: Md is γf |M|, but at least M1d,mín = Pd (1,5 + 0,03 Be) cm.
// The worked example: máx(1,4 × 20; 700 × 2,7 / 100 = 18,9) = 28 kN·m. With
// M = 0 the minimum governs. P 200, M 200, Be 60, øl 10 (29 bars, As = 0,8 %
// of Ap): Md = 280 kN·m against MRd ≈ 228 kN·m under Pd = 280 kN.
TEST(DesignChecks, BendingTakesAtLeastTheMinimumMoment)
{
    const QuantityValues worked = checkedValues(designOf(workedExample()), {});
    EXPECT_DIGITS(worked[indexOf(Quantity::Md)], 28.0);
    EXPECT_DIGITS(worked[indexOf(Quantity::M1dMin)], 18.9);
    PileInputs noMoment = workedExample();
    noMoment.M = 0;
    EXPECT_DIGITS(checkedValues(designOf(noMoment), {})[indexOf(Quantity::Md)], 18.9);

    PileInputs bent = workedExample();
    bent.Be = 60;
    bent.De = 2000;
    bent.P = 200;
    bent.M = 200;
    bent.Fil = 10;
    const PileDesign design = designOf(bent);
    EXPECT_EQ(design.results.Nl, 29);
    const DesignCheck check = checkOf(checkDesign(design, {}), CheckId::Bending);
    EXPECT_STREQ(statusText(check.status), "fails");
    EXPECT_DIGITS(check.left, 280.0);
    EXPECT_GT(check.right, 215);
    EXPECT_LT(check.right, 231);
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
        // 5 × 2.010624 = 10.05312, exactly As by another route: the tie passes.
        {"worked example", workedExample(), 10.05312, CheckStatus::Meets, 0},
        // 13.24 bars are needed: 14 × 1.2271875 = 17.180625.
        {"a bar more", thinnerBars, 17.180625, CheckStatus::Meets, 0},
        // 758.86 bars: 759 × 2.010624 = 1526.063616.
        {"large load", largeLoad, 1526.063616, CheckStatus::Meets, 0},
    };
    for (const Case &c : cases) {
        const DesignCheck &check = checkOf(checksOf(c.in), CheckId::SteelPlaced);
        EXPECT_DIGITS(capacityOf(check), c.placed) << c.what;
        EXPECT_STREQ(statusText(check.status), statusText(c.status)) << c.what;
    }

    // A design with a bar fewer than the calculation gives is caught:
    // 13 × 1.2271875 = 15.9534375 < 16.244992, short by 0.2915545.
    PileDesign fewer = designOf(thinnerBars);
    fewer.results.Nl = 13;
    fewer.values[indexOf(Quantity::Nl)] = 13;
    for (const Case &c : {Case{"a bar fewer", thinnerBars, 15.9534375, CheckStatus::Fails, 0.2915545}}) {
        const DesignCheck &check = checkOf(checkDesign(fewer, {}), CheckId::SteelPlaced);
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
        // Nd = 5231.52, As = 100.505952, 49.987 → 50 bars: 100.5312 / 1256.64 = 8 %.
        {3114, 8, CheckStatus::Meets},
        // Nd = 5233.2, As = 100.544592, 50.006 → 51 bars: 102.541824 / 1256.64 = 8.16 %.
        {3115, 8.16, CheckStatus::Fails},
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
        // st is taken within its limits, so the spacing the calculation gives meets them:
        // ⌊mín(20; 40; 20,52)⌋ = 20, ⌊mín(20; 18,9; 19,2)⌋ = 18, ⌊mín(20; 40; 9,6)⌋ = 9.
        {"øl 17.1: st 20 cm", StirrupSpacingOf20cm, 40, 17.1, 5, CheckStatus::Meets},
        {"Be 18.9: st 18 cm", StirrupSpacingOfSection, 18.9, 16, 5, CheckStatus::Meets},
        {"øl 8: st 9 cm", StirrupSpacingOfBars, 40, 8, 5, CheckStatus::Meets},
    });
}

// A spacing beyond a limit is caught, whatever set it: 21 cm in Be 20 with
// øl 16 (12 øl = 19,2 cm) fails all three rules.
TEST(DesignChecks, StirrupSpacingBeyondEachLimitFails)
{
    PileInputs in = workedExample();
    in.Be = 20;
    in.cob = 2.5;
    PileDesign design = designOf(in);
    design.results.st = 21;
    design.values[indexOf(Quantity::st)] = 21;
    const DesignChecks checks = checkDesign(design, {});
    for (const CheckId id :
         {CheckId::StirrupSpacingOf20cm, CheckId::StirrupSpacingOfSection, CheckId::StirrupSpacingOfBars})
        EXPECT_STREQ(statusText(checkOf(checks, id).status), "fails") << checkOf(checks, id).name();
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
