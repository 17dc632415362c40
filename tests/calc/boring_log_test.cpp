// The boring log's rules, against logs worked by hand: N from each notation,
// the log's own rules, Nf and Np for several heads and lengths (a soft clay
// over a stiff one among them), the capacity along the depth, and the
// design search over a log.

#include "calc/boring_log.h"
#include "calc/capacity_profile.h"
#include "calc/design_search.h"
#include "pile_examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace garno7 {
namespace {

BlowCount countOf(std::string_view notation)
{
    const auto read = readBlowCount(notation);
    EXPECT_TRUE(std::holds_alternative<BlowCount>(read)) << notation;
    return std::holds_alternative<BlowCount>(read) ? std::get<BlowCount>(read) : BlowCount{};
}

BoringLog logOf(std::initializer_list<std::pair<double, std::string_view>> metres, double firstDepth = 1)
{
    BoringLog log{"SP-T", 3.5, {}};
    double depth = firstDepth;
    for (const auto &[unused, notation] : metres) {
        (void)unused;
        log.metres.push_back(logMetre(depth, countOf(notation), SoilClass::Argila, "argila"));
        depth += 1;
    }
    return log;
}

// Soft clay from the mouth to 4 m, stiff clay below it, a partial count at
// 8 m and refusal at 10 m:
//   metre  1  2  3  4  5   6   7   8      9   10
//   log    2  3  3  4  15  18  22  30/15  25  imp
//   N      2  3  3  4  15  18  22  50     25  50
BoringLog softOverStiff()
{
    return logOf({{1, "2"},
                  {2, "3"},
                  {3, "3"},
                  {4, "4"},
                  {5, "15"},
                  {6, "18"},
                  {7, "22"},
                  {8, "30/15"},
                  {9, "25"},
                  {10, "imp"}});
}

TEST(BlowCount, EachNotationGivesTheNOfTheRule)
{
    struct Case {
        std::string_view notation;
        int blows, penetration;
        bool refusal;
        double N;
    };
    const Case cases[] = {
        {"12", 12, 30, false, 12},        {" 0 ", 0, 30, false, 0},
        {"62", 62, 30, false, 50},      // a full count past 50 counts as 50
        {"30/15", 30, 15, false, 50},   // 30 × 30 / 15 = 60, limited to 50
        {"20/17", 20, 17, false, 35},   // 600 / 17 = 35,3: whole blows, rounded down
        {"10 / 20", 10, 20, false, 15}, // 300 / 20
        {"imp", 0, 0, true, 50},        // refusal counts as 50
        {"Impenetrável", 0, 0, true, 50}, {"IMPENETRÁVEL", 0, 0, true, 50},
        {"30/5 imp", 30, 5, true, 50},    {"3/20 imp", 3, 20, true, 50}, // refusal, whatever the count
    };
    for (const Case &c : cases) {
        const BlowCount count = countOf(c.notation);
        EXPECT_EQ(count.blows, c.blows) << c.notation;
        EXPECT_EQ(count.penetration, c.penetration) << c.notation;
        EXPECT_EQ(count.refusal, c.refusal) << c.notation;
        EXPECT_EQ(nOf(count), c.N) << c.notation;
        // Written back as a log writes it, and read again alike.
        const LogMetre metre = logMetre(1, count, SoilClass::Argila, {});
        const BlowCount again = countOf(blowCountText(metre));
        EXPECT_EQ(nOf(again), c.N) << blowCountText(metre);
        EXPECT_EQ(again.refusal, c.refusal);
    }
}

TEST(BlowCount, WhatIsNoCountIsRefusedSayingWhy)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "em branco"},
        {"-3", "negativo"},
        {"3,5", "inteiro"},
        {"abc", "inteiro"},
        {"30/0", "imp"},
        {"30/45", "30 cm no máximo"},
        {"1000", "não é uma contagem"},
        {"30/x", "golpes/centímetros"},
        {"12 imp imp", "inteiro"},
    };
    for (const auto &[notation, why] : cases) {
        const auto read = readBlowCount(notation);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << notation;
        EXPECT_NE(std::get<std::string>(read).find(why), std::string::npos)
            << notation << ": " << std::get<std::string>(read);
    }
}

TEST(SoilClass, NamedInAnyCaseAndSpacing)
{
    EXPECT_EQ(soilClassNamed("argila siltosa"), SoilClass::ArgilaSiltosa);
    EXPECT_EQ(soilClassNamed("  Argila   Siltosa "), SoilClass::ArgilaSiltosa);
    EXPECT_EQ(soilClassNamed("AREIA"), SoilClass::Areia);
    EXPECT_EQ(soilClassNamed("argila mole"), std::nullopt);
    EXPECT_EQ(soilClassNamed(""), std::nullopt);
}

TEST(BoringLogRules, EachBrokenRuleNamesItsMetre)
{
    EXPECT_EQ(logProblem(softOverStiff()), std::nullopt);
    // A log may start deeper than 1 m, and at a fraction of a metre.
    EXPECT_EQ(logProblem(logOf({{0, "3"}, {0, "4"}}, 2)), std::nullopt);
    EXPECT_EQ(logProblem(logOf({{0, "3"}, {0, "4"}}, 1.45)), std::nullopt);

    struct Case {
        BoringLog log;
        std::size_t metre;
        std::string_view words;
    };
    auto depths = [](std::initializer_list<double> list) {
        BoringLog log{"SP-T", std::nullopt, {}};
        for (const double depth : list)
            log.metres.push_back(logMetre(depth, BlowCount{5}, SoilClass::Argila, {}));
        return log;
    };
    BoringLog belowRefusal = logOf({{0, "3"}, {0, "imp"}, {0, "40"}});
    const Case cases[] = {
        {depths({}), 0, "nenhum metro"},
        {depths({0.5, 1.5}), 0, "pelo menos 1 m"},
        {depths({1, 2, 4}), 2, "falta o metro de 3 m: a profundidade passa de 2 m para 4 m"},
        {depths({1, 2, 2}), 2, "a profundidade 2 m se repete"},
        {depths({1, 2, 1}), 2, "vem depois de 2 m"},
        {depths({1, 2, 3.5}), 2, "passa de 2 m para 3,5 m"},
        {belowRefusal, 2, "abaixo do impenetrável de 2 m"},
    };
    for (const Case &c : cases) {
        const std::optional<LogProblem> problem = logProblem(c.log);
        ASSERT_TRUE(problem) << c.words;
        EXPECT_EQ(problem->metre, c.metre) << problem->text;
        EXPECT_NE(problem->text.find(c.words), std::string::npos) << problem->text;
    }
}

// Nf and Np worked by hand on softOverStiff() for several heads and lengths.
TEST(SoilAverages, HandWorkedHeadsAndLengths)
{
    struct Case {
        double head, length;
        double Nf, Np;
        std::size_t tipMetre;      // index: the metre at 5 m is 4
        std::vector<double> shaft; // m of shaft in each metre crossed, top down
        const char *working;
    };
    const Case cases[] = {
        // In the soft clay only; the metre below the tip is the stiff one.
        {0, 4, 3.0, 7.3, 3, {1, 1, 1, 1}, "Nf = (2+3+3+4)/4 = 3; Np = (3+4+15)/3 = 7,33"},
        // One metre more and the tip is in the stiff clay.
        {0, 5, 5.4, 12.3, 4, {1, 1, 1, 1, 1}, "Nf = 27/5 = 5,4; Np = (4+15+18)/3 = 12,33"},
        // The head 0,8 m down: 0,2 m of the first metre.
        {0.8, 4.2, 6.0, 12.3, 4, {0.2, 1, 1, 1, 1}, "Nf = (0,2×2+3+3+4+15)/4,2 = 6,05"},
        // A tip inside a metre: 0,3 m of the partial count's 50.
        {0.8, 6.5, 12.3, 32.3, 7, {0.2, 1, 1, 1, 1, 1, 1, 0.3}, "Nf = (0,4+65+0,3×50)/6,5 = 12,37; Np = 97/3"},
        // Down to the refusal: no metre below it.
        {1.5, 8.5, 22.1, 37.5, 9, {0.5, 1, 1, 1, 1, 1, 1, 1, 1}, "Nf = (0,5×3+187)/8,5 = 22,18; Np = (25+50)/2"},
        // A tip in the first metre: no metre above it.
        {0, 0.5, 2.0, 2.5, 0, {0.5}, "Nf = 2; Np = (2+3)/2"},
        // Tip on a metre's bottom by a sum that is not exact in binary.
        {0.1, 2.9, 2.6, 3.3, 2, {0.9, 1, 1}, "Nf = (1,8+3+3)/2,9 = 2,69; Np = (3+3+4)/3"},
    };
    const BoringLog log = softOverStiff();
    for (const Case &c : cases) {
        const auto result = soilAverages(log, c.head, c.length);
        ASSERT_TRUE(std::holds_alternative<SoilAverages>(result)) << c.working;
        const SoilAverages &soil = std::get<SoilAverages>(result);
        EXPECT_DOUBLE_EQ(soil.Nf, c.Nf) << c.working << " (média " << soil.NfMean << ")";
        EXPECT_DOUBLE_EQ(soil.Np, c.Np) << c.working << " (média " << soil.NpMean << ")";
        EXPECT_EQ(soil.tipMetre, c.tipMetre) << c.working;
        ASSERT_EQ(soil.shaft.size(), c.shaft.size()) << c.working;
        for (std::size_t i = 0; i < c.shaft.size(); ++i)
            EXPECT_NEAR(soil.shaft[i].length, c.shaft[i], 1e-12) << c.working;
        EXPECT_NEAR(soil.tip, c.head + c.length, 1e-12);
    }
}

TEST(SoilAverages, NoNWhereTheLogHasNoMetre)
{
    const BoringLog log = softOverStiff();
    const auto below = soilAverages(log, 0, 10.5);
    ASSERT_TRUE(std::holds_alternative<PlacementFailure>(below));
    EXPECT_EQ(placementText(log, std::get<PlacementFailure>(below)),
              "a sondagem SP-T termina a 10 m; a ponta estaria a 10,5 m");
    // Exactly at the bottom is within.
    EXPECT_TRUE(std::holds_alternative<SoilAverages>(soilAverages(log, 2, 8)));

    const BoringLog deeper = logOf({{0, "3"}, {0, "5"}, {0, "8"}}, 3); // from 2 m to 5 m
    const auto above = soilAverages(deeper, 1, 2);
    ASSERT_TRUE(std::holds_alternative<PlacementFailure>(above));
    EXPECT_EQ(placementText(deeper, std::get<PlacementFailure>(above), '.'),
              "a sondagem SP-T começa a 2 m; a cabeça da estaca estaria a 1 m");
    EXPECT_TRUE(std::holds_alternative<SoilAverages>(soilAverages(deeper, 2, 3)));
}

// Pa of Be = 40 cm along softOverStiff() from the mouth, worked by hand:
// Af = 3,1416 × 40 × De, Ap = 1256,64 cm², cf = 97,6 Nf/13, cp = 97,6 Np/13,
// Pf = 0,45 Af cf/10⁴, Pp = 9 × 0,74 Ap cp/10⁴, Pa = (Pf + Pp)/2.
//   4 m: Nf 3,0  Np 7,3   Pf 50,95  Pp 45,87   Pa 48,41
//   5 m: Nf 5,4  Np 12,3  Pf 114,63 Pp 77,29   Pa 95,96
//   8 m: Nf 14,6 Np 32,3  Pf 495,88 Pp 202,95  Pa 349,41
TEST(CapacityProfile, ThreeDepthsWorkedByHand)
{
    const BoringLog log = softOverStiff();
    const std::vector<CapacityAtLength> table = capacityByMetre(log, 0, 40);
    ASSERT_EQ(table.size(), 10u);
    struct Case {
        int length;
        double Nf, Np, Pf, Pp, Pa;
    };
    for (const Case &c : {Case{4, 3.0, 7.3, 50.95, 45.87, 48.41}, Case{5, 5.4, 12.3, 114.63, 77.29, 95.96},
                          Case{8, 14.6, 32.3, 495.88, 202.95, 349.41}}) {
        const CapacityAtLength &row = table[static_cast<std::size_t>(c.length - 1)];
        EXPECT_DOUBLE_EQ(row.length, c.length);
        EXPECT_DOUBLE_EQ(row.tip, c.length);
        EXPECT_DOUBLE_EQ(row.Nf, c.Nf);
        EXPECT_DOUBLE_EQ(row.Np, c.Np);
        EXPECT_NEAR(row.capacity.Pf, c.Pf, 0.005) << c.length;
        EXPECT_NEAR(row.capacity.Pp, c.Pp, 0.005) << c.length;
        EXPECT_NEAR(row.capacity.Pa, c.Pa, 0.005) << c.length;
    }
    // The steps alone give calculate()'s Pa to the last bit.
    PileInputs pile = kWorkedExample;
    pile.De = 500;
    pile.Nf = 5.4;
    pile.Np = 12.3;
    const PileDesign design = std::get<PileDesign>(calculate(pile));
    EXPECT_EQ(table[4].capacity.Pa, design.results.Pa);
    EXPECT_EQ(table[4].capacity.Pf, design.results.Pf);
}

TEST(CapacityProfile, CurveJumpsWhereTheTipEntersAnotherMetreAndStopsAtTheLog)
{
    const BoringLog log = softOverStiff();
    const std::vector<CapacityAtLength> curve = capacityCurve(log, 0.8, 40, 0.25);
    ASSERT_FALSE(curve.empty());
    EXPECT_NEAR(curve.front().length, 0.2, 1e-12); // the first metre's bottom comes before the first step
    EXPECT_NEAR(curve.back().tip, 10, 1e-9);
    for (std::size_t i = 1; i < curve.size(); ++i)
        EXPECT_GT(curve[i].length, curve[i - 1].length);
    // At 5 m the tip is still in the metre from 4 to 5 m; a step further it
    // is in the stiff clay, and Np jumps.
    const auto at = [&](double tip) {
        for (const CapacityAtLength &point : curve)
            if (std::fabs(point.tip - tip) < 1e-9)
                return point;
        ADD_FAILURE() << "no point at " << tip;
        return CapacityAtLength{};
    };
    EXPECT_DOUBLE_EQ(at(5).Np, 12.3);
    EXPECT_DOUBLE_EQ(at(5.05).Np, std::floor((15 + 18 + 22) / 3.0 * 10) / 10);
    EXPECT_TRUE(capacityCurve(log, 10, 40).empty());
    EXPECT_TRUE(capacityByMetre(log, 12, 40).empty());
}

// Skempton's Pa, which the cases below work by hand; the other methods'
// share in the search is tested with them (capacity_methods_test).
SearchLoads loadsOn(const BoringLog &log, double P, double head = 0)
{
    SearchLoads loads;
    loads.criteria.capacity = CapacityCriterion::Skempton;
    loads.Gamaf = 1.4;
    loads.P = P;
    loads.M = 10;
    loads.cob = 5;
    loads.log = std::make_shared<const BoringLog>(log);
    loads.headDepth = head;
    return loads;
}

const DiameterOutcome &outcomeOf(const std::vector<DiameterOutcome> &outcomes, double Be)
{
    for (const DiameterOutcome &outcome : outcomes)
        if (outcome.Be == Be)
            return outcome;
    static const DiameterOutcome none;
    ADD_FAILURE() << "no outcome for Be " << Be;
    return none;
}

TEST(DesignSearchOnALog, ShortestLengthThatCarriesTheLoadOnTheLogsMetres)
{
    const BoringLog log = softOverStiff();
    SearchCandidates candidates;
    candidates.Be = {40};
    // 90 kN: Pa(4,5 m) is short of it (Nf 19,5/4,5 = 4,3 and Np 12,3: Pa = 79,7 kN), Pa(5 m) = 95,96 carries it.
    const std::vector<DiameterOutcome> outcomes = searchDesigns(loadsOn(log, 90), candidates);
    const DiameterOutcome &be40 = outcomeOf(outcomes, 40);
    ASSERT_TRUE(be40.proposal) << be40.reason;
    EXPECT_EQ(be40.De, 500);
    EXPECT_DOUBLE_EQ(be40.proposal->inputs.Nf, 5.4);
    EXPECT_DOUBLE_EQ(be40.proposal->inputs.Np, 12.3);
    EXPECT_GE(be40.proposal->design.results.Pa, 90);
    const auto shorter = capacityAt(log, 0, 40, 4.5);
    ASSERT_TRUE(shorter);
    EXPECT_LT(shorter->capacity.Pa, 90);
}

TEST(DesignSearchOnALog, NeverATipBelowTheLog)
{
    const BoringLog log = softOverStiff();
    SearchCandidates candidates;
    candidates.Be = {40, 120};
    // Without the log, Pa would reach it some length past 10 m.
    const std::vector<DiameterOutcome> outcomes = searchDesigns(loadsOn(log, 5000, 1), candidates);
    for (const DiameterOutcome &outcome : outcomes) {
        EXPECT_FALSE(outcome.proposal) << outcome.Be;
        EXPECT_EQ(outcome.cause, NoProposalCause::AllowableLoadShort);
        // Head at 1 m, log to 10 m: nine metres, 18 steps of 50 cm.
        EXPECT_EQ(outcome.reason, "Pa ≥ P não atendida em todo De até 900 cm, onde a sondagem SP-T termina");
    }
    // A head less than one step above the bottom leaves no length at all.
    const auto tooDeep = searchDesigns(loadsOn(log, 100, 9.7), candidates);
    EXPECT_EQ(tooDeep.front().cause, NoProposalCause::LogTooShort);
}

// A stiff crust over soft clay: Pa falls as the pile goes on into the soft
// clay. The search takes the first length that carries the load, not the
// last one tried. Be 30 and a cleaned tip, so that 3 m is a deep foundation
// (De ≥ 3 m and 8 Be) and the tip may carry what it can.
TEST(DesignSearchOnALog, StiffCrustOverSoftClayTakesTheFirstLengthThatCarries)
{
    const BoringLog log = logOf({{0, "20"}, {0, "25"}, {0, "30"}, {0, "2"}, {0, "2"}, {0, "2"}, {0, "3"}, {0, "3"}});
    SearchCandidates candidates;
    candidates.Be = {30};
    candidates.Fil = {10}; // six bars at least: 8 ø 10 in a 30 cm pile
    const auto at = [&](double length) { return capacityAt(log, 0, 30, length)->capacity.Pa; };
    // Pa at 3 m (tip on the crust's bottom) is higher than at 3,5 and 4 m.
    ASSERT_GT(at(3), at(4));
    const double P = (at(2.5) + at(3)) / 2;
    ASSERT_GT(at(3), P);
    ASSERT_LT(at(2.5), P);
    ASSERT_LT(at(3.5), P);
    SearchLoads loads = loadsOn(log, P);
    loads.criteria.tipCleaned = true;
    const std::vector<DiameterOutcome> outcomes = searchDesigns(loads, candidates);
    const DiameterOutcome &be30 = outcomeOf(outcomes, 30);
    ASSERT_TRUE(be30.proposal) << be30.reason;
    EXPECT_EQ(be30.De, 300);
}

TEST(DesignSearchOnALog, ABrokenLogOrAHeadAboveItStopsTheSearch)
{
    BoringLog broken = softOverStiff();
    broken.metres[3].depth = 3;
    const std::optional<SearchProblem> problem = searchProblem(loadsOn(broken, 100), SearchCandidates{});
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->text.find("sondagem SP-T: a profundidade 3 m se repete"), std::string::npos) << problem->text;

    const BoringLog deeper = logOf({{0, "3"}, {0, "5"}}, 3);
    const std::optional<SearchProblem> above = searchProblem(loadsOn(deeper, 100, 0.8), SearchCandidates{});
    ASSERT_TRUE(above);
    EXPECT_EQ(above->text, "a sondagem SP-T começa a 2 m; a cabeça da estaca estaria a 0,8 m");
}

} // namespace
} // namespace garno7
