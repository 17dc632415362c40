#include "calc/calculation_steps.h"
#include "calc/pile_design.h"
#include "calc/quantities.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace garno7 {
namespace {

using test::designOf;
using test::workedExample;

CalculationFailure failureOf(const PileInputs &in)
{
    const CalculationOutcome outcome = calculate(in);
    EXPECT_TRUE(std::holds_alternative<CalculationFailure>(outcome));
    const auto *failure = std::get_if<CalculationFailure>(&outcome);
    return failure ? *failure : CalculationFailure{};
}

TEST(Calculate, WorkedExample)
{
    const PileDesign d = designOf(workedExample());
    const PileResults &r = d.results;

    EXPECT_DIGITS(r.Af, 125664.0);
    EXPECT_DIGITS(r.Ap, 1256.64);
    EXPECT_DIGITS(r.cf, 75.0769231);
    EXPECT_DIGITS(r.cp, 112.615385);
    EXPECT_DIGITS(r.Pf, 424.550991);
    EXPECT_EQ(d[Quantity::omega], 0.74);
    EXPECT_DIGITS(r.Pp, 94.2503200);
    EXPECT_DIGITS(r.Pa, 259.400655);
    EXPECT_EQ(r.Pd, 1.4 * 500);
    EXPECT_EQ(d[Quantity::e], 6.0);
    EXPECT_DIGITS(d[Quantity::Nd], 1120.0);
    EXPECT_DIGITS(d[Quantity::AsCalc], 5.940992);
    EXPECT_DIGITS(d[Quantity::AsMin], 10.05312);
    EXPECT_EQ(r.As, d[Quantity::AsMin]);
    EXPECT_DIGITS(d[Quantity::Abar], 2.010624);
    EXPECT_DIGITS(d[Quantity::r], 13.7);
    EXPECT_DIGITS(d[Quantity::C], 86.07984);
    EXPECT_DIGITS(d[Quantity::fcd], 0.857142857);
    EXPECT_DIGITS(d[Quantity::fyd], 434.782608);
    EXPECT_DIGITS(d[Quantity::fctm], 1.572444837);
    EXPECT_DIGITS(d[Quantity::fctk], 1.100711386);
    EXPECT_DIGITS(d[Quantity::fctd], 0.786222418);
    EXPECT_DIGITS(d[Quantity::fbd], 1.769000441);

    EXPECT_EQ(r.Nl, 5);
    EXPECT_EQ(r.sl, 17);
    EXPECT_EQ(r.st, 19);
    // Enough stirrups that none stands more than 19 cm from the next: ⌈990 / 19 + 1⌉ = ⌈53,1⌉.
    EXPECT_EQ(r.Nt, 54);
    EXPECT_EQ(r.lb, 98);
}

// The steel area takes Nd in kN, the concrete's share 0.8 Ap fcd10 in kN and
// fyd / 10 in kN/cm2; As is the larger of that and AsMin = 0.8 % Ap. Each
// case worked by hand with fcd10 = 12 / 1.4 / 10 and 10 / fyd = 1.15 / 50:
//   worked example: Ap = 1256.64, 0.8 Ap fcd10 = 1005.312 x 6/70 = 861.696,
//     Nd = 700 x (1 + 4 x 6 / 40) = 1120, AsCalc = 258.304 x 0.023 = 5.940992;
//   Be 40, De 1200, P 600, M 40, Nf 12, Np 18, fil 12.5, cob 4: e = 26/3,
//     Nd = 840 x (1 + 104/120) = 1568, AsCalc = 706.304 x 0.023 = 16.244992,
//     Abar = 1.5625 x 3.1416 / 4 = 1.2271875, Nl = 13.2376 -> 14 bars, the
//     least whose area reaches As, r = 20 - 4 - 0.5 - 0.625 = 14.875,
//     sl = 6.2832 x 14.875 / 14 = 6.68 -> 7;
//   P 40000, M 0: Nd = 56000 x 1.2 = 67200, AsCalc = 66338.304 x 0.023 =
//     1525.780992, Nl = 1525.780992 / 2.010624 = 758.86 -> 759,
//     sl = 86.07984 / 759 = 0.113 -> 0 (a zero spacing is no failure);
//   P 100, M 0: Nd = 140 x 1.2 = 168, AsCalc = -693.696 x 0.023 = -15.955008.
TEST(Calculate, SteelAreaFromTheAxialForce)
{
    struct Case {
        const char *what;
        PileInputs in;
        double AsCalc;
        double As;
        std::int16_t Nl;
        std::int16_t sl;
    };
    PileInputs largeLoad = workedExample();
    largeLoad.P = 40000;
    largeLoad.M = 0;
    PileInputs smallLoad = workedExample();
    smallLoad.P = 100;
    smallLoad.M = 0;

    const Case cases[] = {
        {"worked example: the minimum governs", workedExample(), 5.940992, 10.05312, 5, 17},
        {"the calculated area governs", test::thinnerBars(), 16.244992, 16.244992, 14, 7},
        {"large load", largeLoad, 1525.780992, 1525.780992, 759, 0},
        {"concrete alone carries the load", smallLoad, -15.955008, 10.05312, 5, 17},
    };
    for (const Case &c : cases) {
        const PileDesign d = designOf(c.in);
        EXPECT_DIGITS(d[Quantity::AsCalc], c.AsCalc) << c.what;
        EXPECT_DIGITS(d.results.As, c.As) << c.what;
        EXPECT_EQ(d.results.Nl, c.Nl) << c.what;
        EXPECT_EQ(d.results.sl, c.sl) << c.what;
    }
}

// Be is compared with 1 in centimetres as typed: every pile of 1 cm or more
// takes 0.74. No pile that fits its cover is that thin, so the step is read
// on its own.
TEST(Calculate, TipFactorDependsOnDiameterInCentimetres)
{
    const CalculationStep &step = *findStep(6);
    ASSERT_EQ(step.result, Quantity::omega);
    for (const auto &[Be, omega] :
         {std::pair{0.5, 0.8}, std::pair{0.999, 0.8}, std::pair{1.0, 0.74}, std::pair{40.0, 0.74}}) {
        QuantityValues values{};
        values[indexOf(Quantity::Be)] = Be;
        EXPECT_EQ(valueOf(step.formula, values), omega) << "Be = " << Be;
    }
    EXPECT_EQ(designOf(workedExample())[Quantity::omega], 0.74);
}

TEST(ToInteger, RoundsHalvesToEvenWithinSixteenBits)
{
    struct Case {
        double value;
        std::optional<std::int16_t> expected;
    };
    const Case cases[] = {
        {4.5, 4},
        {5.5, 6},
        {-4.5, -4},
        {-5.5, -6},
        {0.49999999999999994, 0},
        {2.5000001, 3},
        {-0.4, 0},
        {32767.4, 32767},
        {32767.5, std::nullopt},
        {-32768.5, -32768},
        {-32768.6, std::nullopt},
        {1e300, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {-std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toInteger(c.value), c.expected) << "value = " << c.value;
}

// st is the largest whole centimetre within 20 cm, Be and 12 øl (CA-50).
TEST(Calculate, StirrupSpacingIsTheLargestWholeCentimetreWithinItsLimits)
{
    struct Case {
        double Be;
        double Fil;
        std::int16_t st;
    };
    const Case cases[] = {
        {40, 16, 19},               // 12 × 1,6 = 19,2
        {40, 12.5, 15},             // 12 × 1,25 = 15 exactly, though 12 × 12,5 / 10 is 14,999… in binary
        {40, 10, 12},   {40, 8, 9}, // 9,6
        {40, 20, 20},               // 24 > 20
        {40, 32, 20},               // 38,4 > 20
        {18, 16, 18},               // the section: 18 < 19,2
        {18.5, 20, 18},             // ⌊18,5⌋
        {40, 3.75, 4},              // 4,5
    };
    for (const Case &c : cases) {
        PileInputs in = workedExample();
        in.Be = c.Be;
        in.Fil = c.Fil;
        EXPECT_EQ(designOf(in).results.st, c.st) << "Be " << c.Be << ", øl " << c.Fil;
    }
}

// Over the usual diameters and bars, the bars placed reach As and the
// stirrups stand within every limit: the program's own results pass its
// own checks.
TEST(Calculate, BarsReachTheSteelAndStirrupsStandWithinTheirLimits)
{
    for (const double Be : {25.0, 30.0, 35.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 100.0, 110.0, 120.0})
        for (const double Fil : {10.0, 12.5, 16.0, 20.0, 25.0, 32.0})
            for (const double P : {100.0, 500.0, 1500.0, 4000.0}) {
                PileInputs in = workedExample();
                in.Be = Be;
                in.Fil = Fil;
                in.P = P;
                const PileDesign d = designOf(in);
                const double placed = d.results.Nl * d[Quantity::Abar];
                EXPECT_GE(placed, d.results.As * (1 - 1e-9)) << Be << " " << Fil << " " << P;
                EXPECT_LT((d.results.Nl - 1) * d[Quantity::Abar], d.results.As) << "one bar fewer would do";
                EXPECT_LE(d.results.st, 20);
                EXPECT_LE(d.results.st, Be);
                EXPECT_LE(d.results.st, 12 * Fil / 10 + 1e-9);
            }
}

TEST(Calculate, IntegerResultAt32767AndAHalfFails)
{
    // With st = 20 cm (øl 20) and cob 5: Nt = ⌈(De − 10) / 20 + 1⌉. De = 655340
    // gives 32767,5, which no 16-bit count holds; 655320 gives 32766,5 → 32767.
    PileInputs in = workedExample();
    in.Fil = 20;
    in.De = 655320;
    EXPECT_EQ(designOf(in).results.Nt, 32767);
    in.De = 655340;
    EXPECT_EQ(failureOf(in), (CalculationFailure{23, "Nt", FailureCause::IntegerOutOfRange}));
}

TEST(Calculate, DivisionsByZeroNameTheirStep)
{
    struct Case {
        const char *what;
        PileInputs in;
        CalculationFailure expected;
    };
    PileInputs noLoad = workedExample();
    noLoad.P = 0;
    noLoad.M = 0;
    PileInputs noDiameter = workedExample();
    noDiameter.Be = 0;
    PileInputs noBar = workedExample();
    noBar.Fil = 0;
    PileInputs noStirrupSpacing = workedExample();
    noStirrupSpacing.Fil = 0.4; // st = ⌊0,48⌋ = 0

    const Case cases[] = {
        {"P = 0, even with M = 0", noLoad, {11, "P", FailureCause::DivisionByZero}},
        {"Be = 0", noDiameter, {12, "Be", FailureCause::DivisionByZero}},
        {"fil = 0 makes Abar zero", noBar, {18, "Abar", FailureCause::DivisionByZero}},
        {"12 fil / 10 below one", noStirrupSpacing, {23, "st", FailureCause::DivisionByZero}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(failureOf(c.in), c.expected) << c.what;
}

TEST(Calculate, NonFiniteValuesFail)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    PileInputs huge = workedExample();
    huge.Be = 1e200;
    huge.De = 1e200;
    EXPECT_EQ(failureOf(huge), (CalculationFailure{1, "Af", FailureCause::NotFinite}));

    PileInputs notANumber = workedExample();
    notANumber.M = nan;
    EXPECT_EQ(failureOf(notANumber), (CalculationFailure{11, "e", FailureCause::NotFinite}));

    PileInputs infiniteCover = workedExample();
    infiniteCover.cob = inf;
    EXPECT_EQ(failureOf(infiniteCover), (CalculationFailure{19, "r", FailureCause::NotFinite}));
}

// The sign of M is the structural model's convention: +60 and −60 kN·m
// give the same pile (Be 40, De 2500, P 800, øl 10: e = 2 + 6000/800 = 9,5 cm,
// Nd = 1120 × (1 + 38/40) = 2184 kN, As = (2184 − 861,696) × 0,023 = 30,41 cm²).
TEST(Calculate, MomentOfEitherSignGivesTheSamePile)
{
    PileInputs in = workedExample();
    in.De = 2500;
    in.P = 800;
    in.Nf = 15;
    in.Np = 20;
    in.Fil = 10;
    in.M = 60;
    const PileDesign positive = designOf(in);
    in.M = -60;
    const PileDesign negative = designOf(in);
    EXPECT_EQ(positive[Quantity::e], 9.5);
    EXPECT_DIGITS(positive.results.As, 30.412992);
    for (const QuantityInfo &row : kQuantities) {
        if (row.id == Quantity::M)
            continue;
        EXPECT_TRUE(std::isnan(positive[row.id]) || positive[row.id] == negative[row.id]) << row.key;
    }
}

} // namespace
} // namespace garno7
