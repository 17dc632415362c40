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
    EXPECT_EQ(r.Nt, 53);
    EXPECT_EQ(r.lb, 98);
}

// The steel area takes Nd in kN, the concrete's share 0.8 Ap fcd10 in kN and
// fyd / 10 in kN/cm2; As is the larger of that and AsMin = 0.8 % Ap. Each
// case worked by hand with fcd10 = 12 / 1.4 / 10 and 10 / fyd = 1.15 / 50:
//   worked example: Ap = 1256.64, 0.8 Ap fcd10 = 1005.312 x 6/70 = 861.696,
//     Nd = 700 x (1 + 4 x 6 / 40) = 1120, AsCalc = 258.304 x 0.023 = 5.940992;
//   Be 40, De 1200, P 600, M 40, Nf 12, Np 18, fil 12.5, cob 4: e = 26/3,
//     Nd = 840 x (1 + 104/120) = 1568, AsCalc = 706.304 x 0.023 = 16.244992,
//     Abar = 1.5625 x 3.1416 / 4 = 1.2271875, Nl = 13.2376 -> 13,
//     r = 20 - 4 - 0.5 - 0.625 = 14.875, sl = 6.2832 x 14.875 / 13 = 7.19 -> 7;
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
        {"the calculated area governs", test::thinnerBars(), 16.244992, 16.244992, 13, 7},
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

TEST(Calculate, TipFactorDependsOnDiameterInCentimetres)
{
    struct Case {
        double Be;
        double omega;
    };
    for (const Case c : {Case{0.5, 0.8}, Case{0.999, 0.8}, Case{1, 0.74}, Case{40, 0.74}}) {
        PileInputs in = workedExample();
        in.Be = c.Be;
        in.Fil = 0.5; // a bar, cover and stirrup thin enough for the thinnest pile
        in.Fit = 0;
        in.cob = 0;
        in.P = 1; // a load light enough that so thin a bar still counts below 32768
        in.M = 0;
        const PileDesign d = designOf(in);
        const double Ap = (3.1416 * (c.Be * c.Be)) / 4;
        const double cp = (97.6 * in.Np) / 13;
        EXPECT_EQ(d[Quantity::omega], c.omega) << "Be = " << c.Be;
        EXPECT_EQ(d.results.Pp, (((Ap * 9) * c.omega) * cp) / 10000) << "Be = " << c.Be;
    }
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

TEST(Calculate, StirrupSpacingRoundsHalvesToEven)
{
    PileInputs in = workedExample();
    in.Fil = 3.75; // (12 * 3.75) / 10 = 4.5
    EXPECT_EQ(designOf(in).results.st, 4);
}

TEST(Calculate, IntegerResultAt32767AndAHalfFails)
{
    // A pile wide enough that only st can overflow: (12 * fil) / 10 is 32767.5.
    PileInputs in = workedExample();
    in.Be = 100000;
    in.Fil = 27306.25;
    EXPECT_EQ(failureOf(in), (CalculationFailure{22, "st", FailureCause::IntegerOutOfRange}));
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
    PileInputs tooFewBars = workedExample();
    tooFewBars.Be = 15;
    tooFewBars.Fil = 25;
    tooFewBars.P = 100;
    tooFewBars.M = 0;
    PileInputs noStirrupSpacing = workedExample();
    noStirrupSpacing.Fil = 0.4; // st = integer(0.48) = 0

    const Case cases[] = {
        {"P = 0, even with M = 0", noLoad, {11, "P", FailureCause::DivisionByZero}},
        {"Be = 0", noDiameter, {12, "Be", FailureCause::DivisionByZero}},
        {"fil = 0 makes Abar zero", noBar, {18, "Abar", FailureCause::DivisionByZero}},
        {"As / Abar below one half", tooFewBars, {21, "Nl", FailureCause::DivisionByZero}},
        {"12 fil / 10 below one half", noStirrupSpacing, {23, "st", FailureCause::DivisionByZero}},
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

TEST(Calculate, NegativeInputsGoThroughUnchecked)
{
    PileInputs in = workedExample();
    in.M = -20; // a moment of the other sign lowers e
    const PileDesign d = designOf(in);
    EXPECT_EQ(d[Quantity::e], 2 + (100 * -20.0) / 500);
}

} // namespace
} // namespace garno7
