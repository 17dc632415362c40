// Décourt-Quaresma and Aoki-Velloso over a boring log, worked by hand.
//
// Every case is a pile of Be = 40 cm over the log below, so U = 0,4π m and
// A_p = 0,04π m², and each load is written as a multiple of π worked with
// exact fractions. The metres' classes cover the eight classes of the log.
//
//   metre   N   class            DQ: C / α / β        AV: K (kPa), α (%), r_L = α K N / 6 (kPa)
//     1     2   argila           120 / 0,85 / 0,80    200  6,0   4
//     2     4   argila siltosa   120 / 0,85 / 0,80    220  4,0   88/15
//     3     5   argila arenosa   120 / 0,85 / 0,80    350  2,4   7
//     4     8   silte argiloso   200 / 0,60 / 0,65    230  3,4   782/75
//     5    12   silte arenoso    250 / 0,60 / 0,65    550  2,2   24,2
//     6    18   areia argilosa   400 / 0,50 / 0,50    600  3,0   54
//     7    20   areia siltosa    400 / 0,50 / 0,50    800  2,0   160/3
//     8    35   areia            400 / 0,50 / 0,50   1000  1,4   245/3

#include "calc/aoki_velloso.h"
#include "calc/capacity_profile.h"
#include "calc/decourt_quaresma.h"
#include "calc/design_checks.h"
#include "calc/design_search.h"
#include "calc/method_comparison.h"
#include "tests/support/pile_examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <variant>

namespace garno7 {
namespace {

constexpr double pi = std::numbers::pi;

#define EXPECT_CLOSE(actual, expected) EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12)

BoringLog handLog()
{
    BoringLog log{"SP-T", 3.5, {}};
    const std::array<std::pair<double, SoilClass>, 8> metres{{
        {2, SoilClass::Argila},
        {4, SoilClass::ArgilaSiltosa},
        {5, SoilClass::ArgilaArenosa},
        {8, SoilClass::SilteArgiloso},
        {12, SoilClass::SilteArenoso},
        {18, SoilClass::AreiaArgilosa},
        {20, SoilClass::AreiaSiltosa},
        {35, SoilClass::Areia},
    }};
    double depth = 1;
    for (const auto &[N, soil] : metres) {
        LogMetre metre;
        metre.depth = depth++;
        metre.blows = static_cast<int>(N);
        metre.N = N;
        metre.soil = soil;
        log.metres.push_back(metre);
    }
    return log;
}

DecourtCapacity decourtOf(const BoringLog &log, const PileOnLog &pile)
{
    const auto outcome = decourtQuaresma(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&outcome))
        ADD_FAILURE() << refused->text;
    return std::holds_alternative<DecourtCapacity>(outcome) ? std::get<DecourtCapacity>(outcome) : DecourtCapacity{};
}

AokiCapacity aokiOf(const BoringLog &log, const PileOnLog &pile)
{
    const auto outcome = aokiVelloso(log, pile);
    if (const auto *refused = std::get_if<CapacityRefusal>(&outcome))
        ADD_FAILURE() << refused->text;
    return std::holds_alternative<AokiCapacity>(outcome) ? std::get<AokiCapacity>(outcome) : AokiCapacity{};
}

// Décourt-Quaresma. N_p averages the tip's metre, the one above and the one
// below; N_L the shaft's metres outside those, each N within 3 and 15,
// weighted by length; R_L = r_L U Σβ ΔL, R_P = α C N_p A_p.
//   6 m from the mouth: tip in metre 6, N_p = (12 + 18 + 20)/3 = 50/3;
//     N_L over metres 1-4 = (3 + 4 + 5 + 8)/4 = 5, r_L = 10 (5/3 + 1) = 80/3;
//     Σβ ΔL = 3 × 0,8 + 2 × 0,65 + 0,5 = 4,2; R_L = 80/3 × 0,4π × 4,2 = 44,8π;
//     R_P = 0,5 × 400 × 50/3 × 0,04π = 400π/3.
//   head 0,6 m, 4,9 m long: tip at 5,5 m in metre 6, N_p as above; metre 1
//     holds 0,4 m, metre 6 0,5 m; N_L over metres 1-4 = (0,4 × 3 + 4 + 5 + 8)/3,4
//     = 91/17, r_L = 10 (91/51 + 1) = 1420/51; Σβ ΔL = 0,32 + 1,6 + 0,65 + 0,65
//     + 0,25 = 3,47; R_L = 1420/51 × 0,4π × 3,47 = 1970,96π/51.
//   2 m from the mouth: both metres the shaft crosses enter N_p = (2 + 4 + 5)/3,
//     so N_L takes them: (3 + 4)/2 = 3,5, r_L = 65/3, Σβ ΔL = 1,6,
//     R_L = 65/3 × 0,4π × 1,6 = 41,6π/3; R_P = 0,85 × 120 × 11/3 × 0,04π = 14,96π.
//   8 m from the mouth: the log ends at the tip's metre, N_p = (20 + 35)/2 = 27,5;
//     N_L over metres 1-6 = (3 + 4 + 5 + 8 + 12 + 15)/6 = 47/6 (2 raised to 3,
//     18 held at 15), r_L = 325/9; Σβ ΔL = 2,4 + 1,3 + 1,5 = 5,2,
//     R_L = 325/9 × 0,4π × 5,2 = 676π/9; R_P = 0,5 × 400 × 27,5 × 0,04π = 220π.
//   head 1 m, 3 m long: metres 2-4, tip in metre 4, N_p = (5 + 8 + 12)/3 = 25/3;
//     N_L = 4 (metre 2 alone), r_L = 70/3, Σβ ΔL = 2,25, R_L = 21π;
//     R_P = 0,6 × 200 × 25/3 × 0,04π = 40π.
//   head 4,5 m, 0,5 m long: the shaft lies in metre 5 only, which N_p takes:
//     N_L = 12, r_L = 50, R_L = 50 × 0,4π × 0,325 = 6,5π; N_p = (8 + 12 + 18)/3,
//     R_P = 0,6 × 250 × 38/3 × 0,04π = 76π.
TEST(DecourtQuaresma, HandWorkedPiles)
{
    struct Case {
        const char *what;
        PileOnLog pile;
        double NL, rL, Np;
        int tipMetres;
        bool shaftMeanTakesTipMetres;
        double shaft, tip;
    };
    const Case cases[] = {
        {"6 m from the mouth", {40, 0, 6}, 5, 80.0 / 3, 50.0 / 3, 3, false, 44.8 * pi, 400 * pi / 3},
        {"partial metres at both ends",
         {40, 0.6, 4.9},
         91.0 / 17,
         1420.0 / 51,
         50.0 / 3,
         3,
         false,
         1970.96 * pi / 51,
         400 * pi / 3},
        {"every shaft metre read by the tip", {40, 0, 2}, 3.5, 65.0 / 3, 11.0 / 3, 3, true, 41.6 * pi / 3, 14.96 * pi},
        {"tip in the log's last metre, N limited",
         {40, 0, 8},
         47.0 / 6,
         325.0 / 9,
         27.5,
         2,
         false,
         676 * pi / 9,
         220 * pi},
        {"head at a metre's bottom", {40, 1, 3}, 4, 70.0 / 3, 25.0 / 3, 3, false, 21 * pi, 40 * pi},
        {"half a metre inside the tip's metre", {40, 4.5, 0.5}, 12, 50, 38.0 / 3, 3, true, 6.5 * pi, 76 * pi},
    };
    const BoringLog log = handLog();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DecourtCapacity dq = decourtOf(log, c.pile);
        EXPECT_CLOSE(dq.NL, c.NL);
        EXPECT_CLOSE(dq.rL, c.rL);
        EXPECT_CLOSE(dq.Np, c.Np);
        EXPECT_EQ(dq.tipMetreCount, c.tipMetres);
        EXPECT_EQ(dq.shaftMeanTakesTipMetres, c.shaftMeanTakesTipMetres);
        EXPECT_CLOSE(dq.capacity.shaft, c.shaft);
        EXPECT_CLOSE(dq.capacity.tip, c.tip);
    }
}

// The head 0,6 m, 4,9 m long pile of the table, metre by metre: every metre
// the method reads, what it reads it for, and each metre's share of R_L.
TEST(DecourtQuaresma, MetreByMetre)
{
    const DecourtCapacity dq = decourtOf(handLog(), {40, 0.6, 4.9});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        double depth, shaftLength;
        bool inShaftMean, inTipMean;
        double limitedN, beta;
    };
    const Row rows[] = {
        {1, 0.4, true, false, 3, 0.8}, {2, 1, true, false, 4, 0.8},    {3, 1, true, false, 5, 0.8},
        {4, 1, true, false, 8, 0.65},  {5, 1, false, true, nan, 0.65}, {6, 0.5, false, true, nan, 0.5},
        {7, 0, false, true, nan, nan},
    };
    ASSERT_EQ(dq.metres.size(), std::size(rows));
    double shaft = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].depth);
        const DecourtMetre &m = dq.metres[i];
        EXPECT_EQ(m.depth, rows[i].depth);
        EXPECT_CLOSE(m.shaftLength, rows[i].shaftLength);
        EXPECT_EQ(m.inShaftMean, rows[i].inShaftMean);
        EXPECT_EQ(m.inTipMean, rows[i].inTipMean);
        EXPECT_TRUE(std::isnan(rows[i].limitedN) ? std::isnan(m.limitedN) : m.limitedN == rows[i].limitedN);
        EXPECT_TRUE(std::isnan(rows[i].beta) ? std::isnan(m.beta) : m.beta == rows[i].beta);
        shaft += m.shaftLoad;
    }
    // Metre 6: 0,5 × 1420/51 × 0,4π × 0,5 kN.
    EXPECT_CLOSE(dq.metres[5].shaftLoad, 142 * pi / 51);
    EXPECT_CLOSE(shaft, dq.capacity.shaft);
    EXPECT_EQ(dq.tipSoil, SoilClass::AreiaArgilosa);
    EXPECT_EQ(dq.C, 400);
    EXPECT_EQ(dq.alpha, 0.5);
    EXPECT_CLOSE(dq.rP, 20000.0 / 3);
}

// Aoki-Velloso: R_L = U Σ r_L ΔL with r_L of the table above, R_P = K N / 3 × A_p
// at the tip's metre.
//   6 m from the mouth: Σ r_L ΔL = 4 + 88/15 + 7 + 782/75 + 24,2 + 54 = 7912/75,
//     R_L = 0,4π × 7912/75; R_P = 600 × 18/3 × 0,04π = 144π.
//   head 0,6 m, 4,9 m long: 0,4 × 4 + 88/15 + 7 + 782/75 + 24,2 + 0,5 × 54 = 5707/75.
//   2 m: 4 + 88/15 = 148/15; R_P = 220 × 4/3 × 0,04π = 35,2π/3.
//   8 m: all eight metres, 18037/75; R_P = 1000 × 35/3 × 0,04π = 1400π/3.
//   head 1 m, 3 m long: 88/15 + 7 + 782/75 = 1747/75; R_P = 230 × 8/3 × 0,04π = 73,6π/3.
//   head 4,5 m, 0,5 m long: 0,5 × 24,2 = 12,1; R_P = 550 × 12/3 × 0,04π = 88π.
TEST(AokiVelloso, HandWorkedPiles)
{
    struct Case {
        const char *what;
        PileOnLog pile;
        double shaftStressLength; // Σ r_L ΔL, kN/m
        double tip;
    };
    const Case cases[] = {
        {"6 m from the mouth", {40, 0, 6}, 7912.0 / 75, 144 * pi},
        {"partial metres at both ends", {40, 0.6, 4.9}, 5707.0 / 75, 144 * pi},
        {"2 m from the mouth", {40, 0, 2}, 148.0 / 15, 35.2 * pi / 3},
        {"tip in the log's last metre", {40, 0, 8}, 18037.0 / 75, 1400 * pi / 3},
        {"head at a metre's bottom", {40, 1, 3}, 1747.0 / 75, 73.6 * pi / 3},
        {"half a metre inside the tip's metre", {40, 4.5, 0.5}, 12.1, 88 * pi},
    };
    const BoringLog log = handLog();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const AokiCapacity av = aokiOf(log, c.pile);
        EXPECT_CLOSE(av.capacity.shaft, 0.4 * pi * c.shaftStressLength);
        EXPECT_CLOSE(av.capacity.tip, c.tip);
        EXPECT_EQ(av.F1, 3.0);
        EXPECT_EQ(av.F2, 6.0);
    }
}

TEST(AokiVelloso, MetreByMetre)
{
    const AokiCapacity av = aokiOf(handLog(), {40, 0.6, 4.9});
    struct Row {
        double depth, shaftLength, rL;
    };
    const Row rows[] = {{1, 0.4, 4}, {2, 1, 88.0 / 15}, {3, 1, 7}, {4, 1, 782.0 / 75}, {5, 1, 24.2}, {6, 0.5, 54}};
    ASSERT_EQ(av.metres.size(), std::size(rows));
    double shaft = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].depth);
        EXPECT_EQ(av.metres[i].depth, rows[i].depth);
        EXPECT_CLOSE(av.metres[i].shaftLength, rows[i].shaftLength);
        EXPECT_CLOSE(av.metres[i].rL, rows[i].rL);
        EXPECT_CLOSE(av.metres[i].shaftLoad, rows[i].rL * 0.4 * pi * rows[i].shaftLength);
        shaft += av.metres[i].shaftLoad;
    }
    EXPECT_CLOSE(shaft, av.capacity.shaft);
    EXPECT_EQ(av.tipSoil, SoilClass::AreiaArgilosa);
    EXPECT_EQ(av.K, 600);
    EXPECT_CLOSE(av.rP, 3600);
}

// NBR 6122: Pa = (R_L + R_P)/2, and the tip-share rule's 1,25 R_L. The pile of
// 6 m by Décourt-Quaresma: R = 44,8π + 400π/3 = 534,4π/3, Pa = 267,2π/3,
// 1,25 R_L = 56π.
TEST(MethodCapacity, AllowableLoadAndTheTipShareFigure)
{
    const MethodCapacity dq = decourtOf(handLog(), {40, 0, 6}).capacity;
    EXPECT_EQ(dq.method, CapacityMethod::DecourtQuaresma);
    EXPECT_CLOSE(dq.ultimate, 534.4 * pi / 3);
    EXPECT_CLOSE(dq.allowable, 267.2 * pi / 3);
    EXPECT_CLOSE(dq.shaftLimit, 56 * pi);
}

// A pile outside the log is refused, by both methods alike, naming the log
// and the depths; a tip a hair below the last metre's bottom is at it.
TEST(PileOnLog, RefusedOutsideTheLog)
{
    BoringLog deeper = handLog();
    for (LogMetre &metre : deeper.metres)
        metre.depth += 2; // metres from 3 m: the log starts at 2 m
    const BoringLog empty{"SP-T", std::nullopt, {}};
    struct Case {
        const char *what;
        const BoringLog *log;
        PileOnLog pile;
        CapacityRefusalReason reason;
        const char *text;
    };
    const BoringLog log = handLog();
    const Case cases[] = {
        {"tip below the log",
         &log,
         {40, 0, 8.5},
         CapacityRefusalReason::TipBelowLog,
         "a sondagem SP-T termina a 8 m; a ponta estaria a 8,5 m"},
        {"head above the log",
         &deeper,
         {40, 1.5, 3},
         CapacityRefusalReason::HeadAboveLog,
         "a sondagem SP-T começa a 2 m; a cabeça da estaca estaria a 1,5 m"},
        {"no metre", &empty, {40, 0, 3}, CapacityRefusalReason::EmptyLog, "a sondagem SP-T não tem nenhum metro"},
        {"no length", &log, {40, 0, 0}, CapacityRefusalReason::NoPile, nullptr},
        {"no diameter", &log, {0, 0, 3}, CapacityRefusalReason::NoPile, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto dq = decourtQuaresma(*c.log, c.pile);
        const auto av = aokiVelloso(*c.log, c.pile);
        ASSERT_TRUE(std::holds_alternative<CapacityRefusal>(dq));
        ASSERT_TRUE(std::holds_alternative<CapacityRefusal>(av));
        EXPECT_EQ(std::get<CapacityRefusal>(dq), std::get<CapacityRefusal>(av));
        EXPECT_EQ(std::get<CapacityRefusal>(dq).reason, c.reason);
        if (c.text) {
            EXPECT_EQ(std::get<CapacityRefusal>(dq).text, c.text);
        }
    }

    const auto atTheEnd = aokiVelloso(log, {40, 0, std::nextafter(8.0, 9.0)});
    ASSERT_TRUE(std::holds_alternative<AokiCapacity>(atTheEnd));
    EXPECT_EQ(std::get<AokiCapacity>(atTheEnd).Np, 35);
    const auto withinDeeper = aokiVelloso(deeper, {40, 2, 1});
    ASSERT_TRUE(std::holds_alternative<AokiCapacity>(withinDeeper));
    EXPECT_EQ(std::get<AokiCapacity>(withinDeeper).Np, 2);
}

// Skempton's figures over the log are the program's own arithmetic: the
// worked example's Pf, Pp and Pa to the bit.
TEST(MethodComparison, SkemptonAsTheProgramWorksItOut)
{
    const CalculationOutcome outcome = calculate(kWorkedExample);
    ASSERT_TRUE(std::holds_alternative<PileDesign>(outcome));
    const PileResults &r = std::get<PileDesign>(outcome).results;
    const MethodCapacity sk = skemptonCapacity(kWorkedExample.Be, kWorkedExample.De, {10, 15});
    EXPECT_EQ(sk.shaft, r.Pf);
    EXPECT_EQ(sk.tip, r.Pp);
    EXPECT_EQ(sk.allowable, r.Pa);
    EXPECT_EQ(skemptonCapacity(r).allowable, r.Pa);
}

// The 6 m pile: Pa by Décourt-Quaresma 267,2π/3 = 279,8 kN, by Aoki-Velloso
// (0,4π × 7912/75 + 144π)/2 = 293 kN; Skempton set around them.
TEST(MethodComparison, CriterionPicksTheAllowableLoad)
{
    const BoringLog log = handLog();
    const PileOnLog pile{40, 0, 6};
    const auto comparisonWith = [&](const MethodCapacity &skempton) {
        const auto outcome = compareMethods(log, pile, skempton);
        EXPECT_TRUE(std::holds_alternative<MethodComparison>(outcome));
        return std::get<MethodComparison>(outcome);
    };
    const double dqPa = 267.2 * pi / 3;
    struct Case {
        const char *what;
        MethodCapacity skempton;
        CapacityCriterion criterion;
        CapacityMethod adopted;
    };
    const Case cases[] = {
        {"Décourt-Quaresma the smallest", capacityFrom(CapacityMethod::Skempton, 300, 300), CapacityCriterion::Smallest,
         CapacityMethod::DecourtQuaresma},
        {"Skempton the smallest", capacityFrom(CapacityMethod::Skempton, 100, 100), CapacityCriterion::Smallest,
         CapacityMethod::Skempton},
        {"a tie goes to the first", capacityFrom(CapacityMethod::Skempton, dqPa, dqPa), CapacityCriterion::Smallest,
         CapacityMethod::Skempton},
        {"Skempton unknown: the smallest of the others", skemptonUnknown(), CapacityCriterion::Smallest,
         CapacityMethod::DecourtQuaresma},
        {"Aoki-Velloso named", capacityFrom(CapacityMethod::Skempton, 100, 100), CapacityCriterion::AokiVelloso,
         CapacityMethod::AokiVelloso},
        {"Skempton named though unknown", skemptonUnknown(), CapacityCriterion::Skempton, CapacityMethod::Skempton},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(adoptedCapacity(comparisonWith(c.skempton), c.criterion).method, c.adopted);
    }
    EXPECT_CLOSE(adoptedCapacity(comparisonWith(skemptonUnknown()), kDefaultCapacityCriterion).allowable, dqPa);
    EXPECT_TRUE(std::isnan(adoptedCapacity(comparisonWith(skemptonUnknown()), CapacityCriterion::Skempton).allowable));
    EXPECT_EQ(criterionWithKey("av"), CapacityCriterion::AokiVelloso);
    EXPECT_EQ(criterionWithKey("menor"), CapacityCriterion::Smallest);
    EXPECT_EQ(criterionWithKey("Aoki"), std::nullopt);
}

// Twelve metres of sand, N = 30 throughout, and a pile of Be = 40 cm headed
// at the mouth, 8 m long, under P = 560 kN (γf 1,4, M 20 kN·m):
//   Skempton (π = 3,1416, c = 97,6 × 30/13 = 225,23 kPa): Pf = 3,1416 × 40 ×
//     800 × 0,45 × c / 10⁴ = 1018,92 kN, Pp = 1256,64 × 9 × 0,74 × c / 10⁴ =
//     188,50 kN, Pa = 603,71 kN;
//   Décourt-Quaresma: N_p = 30, N_L = 15 (held), r_L = 60 kPa, β = α = 0,5:
//     R_L = 60 × 0,4π × 0,5 × 8 = 96π, R_P = 0,5 × 400 × 30 × 0,04π = 240π,
//     Pa = 168π = 527,79 kN;
//   Aoki-Velloso: K = 1000 kPa, α = 1,4 %: R_L = 0,4π × 0,014 × 1000 × 30/6 ×
//     8 = 224π, R_P = 1000 × 30/3 × 0,04π = 400π, Pa = 312π = 980,18 kN.
// Décourt-Quaresma's Pa is short of P, Skempton's and Aoki-Velloso's carry it.
BoringLog sandLog()
{
    BoringLog log{"SP-A", std::nullopt, {}};
    for (int depth = 1; depth <= 12; ++depth)
        log.metres.push_back(logMetre(depth, {30, 30, false}, SoilClass::Areia, "areia"));
    return log;
}

PileDesign designOn(double De, double Nf, double Np)
{
    PileInputs inputs = kWorkedExample;
    inputs.P = 560;
    inputs.De = De;
    inputs.Nf = Nf;
    inputs.Np = Np;
    const CalculationOutcome outcome = calculate(inputs);
    EXPECT_TRUE(std::holds_alternative<PileDesign>(outcome));
    return std::holds_alternative<PileDesign>(outcome) ? std::get<PileDesign>(outcome) : PileDesign{};
}

TEST(AdoptedAllowableLoad, TheCriterionDecidesPaAtLeastP)
{
    const BoringLog log = sandLog();
    const PileDesign design = designOn(800, 30, 30);
    EXPECT_NEAR(design.results.Pa, 603.71, 0.005);
    struct Case {
        CapacityCriterion criterion;
        CapacityMethod adopted;
        double allowable;
        CheckStatus status;
    };
    const Case cases[] = {
        {CapacityCriterion::Smallest, CapacityMethod::DecourtQuaresma, 168 * pi, CheckStatus::Fails},
        {CapacityCriterion::DecourtQuaresma, CapacityMethod::DecourtQuaresma, 168 * pi, CheckStatus::Fails},
        {CapacityCriterion::Skempton, CapacityMethod::Skempton, design.results.Pa, CheckStatus::Meets},
        {CapacityCriterion::AokiVelloso, CapacityMethod::AokiVelloso, 312 * pi, CheckStatus::Meets},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(criterionInfo(c.criterion).key);
        const auto outcome = adoptedOnLog(log, {40, 0, 8}, design.results, c.criterion);
        ASSERT_TRUE(std::holds_alternative<AdoptedOnLog>(outcome));
        const AdoptedOnLog &onLog = std::get<AdoptedOnLog>(outcome);
        EXPECT_EQ(onLog.adopted, c.adopted);
        EXPECT_CLOSE(onLog.allowable, c.allowable);
        ProjectCriteria criteria;
        criteria.capacity = c.criterion;
        const DesignCheck check =
            checkDesign(design, {}, criteria, onLog.figures())[static_cast<std::size_t>(CheckId::AllowableLoad)];
        EXPECT_EQ(check.status, c.status);
        EXPECT_CLOSE(check.left, c.allowable);
        EXPECT_EQ(check.right, 560);
    }
    // Skempton's adopted is the design's Pa to the bit; without a log the check takes that Pa.
    EXPECT_EQ(
        std::get<AdoptedOnLog>(adoptedOnLog(log, {40, 0, 8}, design.results, CapacityCriterion::Skempton)).allowable,
        design.results.Pa);
    EXPECT_EQ(checkDesign(design, {})[static_cast<std::size_t>(CheckId::AllowableLoad)].left, design.results.Pa);
    // A pile leaving the log is refused, not checked against a Pa of nothing.
    EXPECT_TRUE(std::holds_alternative<CapacityRefusal>(
        adoptedOnLog(log, {40, 0, 13}, designOn(1300, 30, 30).results, CapacityCriterion::Skempton)));
}

// The plotted curves over the same sand, a point every half metre: by hand,
// Décourt-Quaresma's Pa(L) = 12πL/2 + 240π/2 = 6πL + 120π and
// Aoki-Velloso's 28πL/2 + 400π/2 = 14πL + 200π at every length; Skempton's
// at 8 m is the 603,71 kN worked above, and at every length the Pa of the
// capacity table (calc/capacity_profile.h) to the bit.
TEST(MethodComparison, TheThreeCurvesAlongTheDepth)
{
    const BoringLog log = sandLog();
    const std::vector<CapacityPoint> curve = methodsAlongDepth(log, 0, 40, 0.5);
    const std::vector<CapacityAtLength> skempton = capacityCurve(log, 0, 40, 0.5);
    ASSERT_EQ(curve.size(), 24u); // 0,5 m to the log's 12 m
    ASSERT_EQ(skempton.size(), curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double L = 0.5 * static_cast<double>(i + 1);
        SCOPED_TRACE(L);
        EXPECT_CLOSE(curve[i].length, L);
        EXPECT_CLOSE(curve[i].tipDepth, L);
        EXPECT_CLOSE(curve[i].methods[CapacityMethod::DecourtQuaresma].allowable, 6 * pi * L + 120 * pi);
        EXPECT_CLOSE(curve[i].methods[CapacityMethod::AokiVelloso].allowable, 14 * pi * L + 200 * pi);
        EXPECT_EQ(curve[i].methods[CapacityMethod::Skempton].allowable, skempton[i].capacity.Pa);
    }
    EXPECT_NEAR(curve[15].methods[CapacityMethod::Skempton].allowable, 603.71, 0.005);
    // A head below the log's end leaves nothing to plot.
    EXPECT_TRUE(methodsAlongDepth(log, 12, 40).empty());
}

// Dimensionar over the same sand takes the length at which the adopted
// method carries 560 kN, 50 cm at a time, both its Pa and, the tip's share,
// 1,25 times its own shaft's RL:
//   Skempton: Pa(L) = (127,37 L + 188,50)/2: 540,03 kN at 7 m, 571,87 at 7,5 m
//     (1,25 Pf = 1,25 × 127,37 × 7,5 = 1194 kN);
//   Décourt-Quaresma: Pa(L) = 6πL + 120π carries it from 10 m (565,49 kN),
//     but RL = 12πL: 1,25 RL = 15πL is 541,92 kN at 11,5 m and 565,49 at 12 m;
//   Aoki-Velloso: Pa(L) = 14πL + 200π carries it from the first lengths, but
//     RL = 28πL: 1,25 RL = 35πL is 549,78 kN at 5 m and 604,76 at 5,5 m.
TEST(AdoptedAllowableLoad, DimensionarSearchesWithTheAdoptedPa)
{
    SearchLoads loads;
    loads.Gamaf = 1.4;
    loads.P = 560;
    loads.M = 20;
    loads.cob = 5;
    loads.log = std::make_shared<const BoringLog>(sandLog());
    SearchCandidates candidates;
    candidates.Be = {40};
    const std::pair<CapacityCriterion, double> cases[] = {
        {CapacityCriterion::Smallest, 1200},
        {CapacityCriterion::Skempton, 750},
        {CapacityCriterion::AokiVelloso, 550},
    };
    for (const auto &[criterion, De] : cases) {
        SCOPED_TRACE(criterionInfo(criterion).key);
        loads.criteria.capacity = criterion;
        const std::vector<DiameterOutcome> outcomes = searchDesigns(loads, candidates);
        ASSERT_EQ(outcomes.size(), 1u);
        ASSERT_TRUE(outcomes.front().proposal) << outcomes.front().reason;
        EXPECT_EQ(outcomes.front().De, De);
        EXPECT_EQ(outcomes.front().proposal->checks[static_cast<std::size_t>(CheckId::AllowableLoad)].status,
                  CheckStatus::Meets);
    }
}

} // namespace
} // namespace garno7
