#include "calc/design_search.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace garno7 {
namespace {

using test::designOf;

// The worked example's loads, soil and cover: P 500, M 20, γf 1.4, Nf 10,
// Np 15, cob 5.
SearchLoads workedExampleLoads(BlockHeight block = {})
{
    const PileInputs &in = kWorkedExample;
    return {.Gamaf = in.Gamaf,
            .P = in.P,
            .M = in.M,
            .Nf = in.Nf,
            .Np = in.Np,
            .cob = in.cob,
            .block = block,
            .Bb = std::nullopt,
            .criteria = {}};
}

SearchLoads withSoilAndLoad(SearchLoads loads, double P, double M, double Nf, double Np)
{
    loads.P = P;
    loads.M = M;
    loads.Nf = Nf;
    loads.Np = Np;
    return loads;
}

// One row as expected: a proposal (Nl bars of øl, stirrups øt) or, with
// Nl = 0, the reason nothing fits.
struct Row {
    double Be;
    double De; // 0: no length carries the load
    int Nl = 0;
    double Fil = 0;
    double Fit = 0;
    std::string reason = {};
};

struct Case {
    const char *what;
    SearchLoads loads;
    std::vector<Row> rows; // in the order expected: least concrete first
};

std::vector<Case> cases()
{
    const std::string lessThanP = "Pa ≥ P não atendida mesmo com De = 3000 cm";
    return {
        // Without Hb and Deb the block height decides nothing. Be 25 carries
        // Pa = (796 + 37) / 2 = 416 kN at 30 m; Be 30 and 35 need more than
        // 60 diameters. The cheapest first: Be 40 × 2150 with 9 ø12,5.
        {"worked example's loads, no block",
         workedExampleLoads(),
         {{40, 2150, 9, 12.5, 5},
          {50, 1650, 8, 16, 5},
          {60, 1250, 19, 12.5, 5},
          {80, 750, 20, 16, 5},
          {70, 1000, 10, 20, 5},
          {90, 750, 26, 16, 5},
          {100, 800, 20, 20, 5},
          {110, 900, 25, 20, 5},
          {120, 1000, 29, 20, 5},
          {25, 0, 0, 0, 0, lessThanP},
          {30, 3000, 0, 0, 0, "De/Be = 100 passa de 60 (De = 3000 cm)"},
          {35, 2500, 0, 0, 0, "De/Be = 71,4 passa de 60 (De = 2500 cm)"}}},
        // Hb 80, Deb 10: the anchorage leaves room for lb ≤ 65 cm and the
        // thinnest bar of the list, ø12,5, needs 76,8 cm: nothing anchors.
        {"worked example's loads, block 80 cm",
         workedExampleLoads({80, 10}),
         {{25, 0, 0, 0, 0, lessThanP},
          {30, 3000, 0, 0, 0, "De/Be = 100 passa de 60 (De = 3000 cm)"},
          {35, 2500, 0, 0, 0, "De/Be = 71,4 passa de 60 (De = 2500 cm)"},
          {40, 2150, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 9 ø 12,5 mm, estribos ø 5 mm)"},
          {50, 1650, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 13 ø 12,5 mm, estribos ø 5 mm)"},
          {60, 1250, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 19 ø 12,5 mm, estribos ø 5 mm)"},
          {70, 1000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 26 ø 12,5 mm, estribos ø 5 mm)"},
          {80, 750, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 20 ø 16 mm, estribos ø 5 mm)"},
          {90, 750, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 26 ø 16 mm, estribos ø 5 mm)"},
          {100, 800, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 20 ø 20 mm, estribos ø 5 mm)"},
          {110, 900, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 25 ø 20 mm, estribos ø 5 mm)"},
          {120, 1000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 29 ø 20 mm, estribos ø 5 mm)"}}},
        // Hb 50, Deb 10: lb would have to be at most 35 cm.
        {"no diameter fits: block too low",
         workedExampleLoads({50, 10}),
         {{25, 0, 0, 0, 0, lessThanP},
          {30, 3000, 0, 0, 0, "De/Be = 100 passa de 60 (De = 3000 cm)"},
          {35, 2500, 0, 0, 0, "De/Be = 71,4 passa de 60 (De = 2500 cm)"},
          {40, 2150, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 9 ø 12,5 mm, estribos ø 5 mm)"},
          {50, 1650, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 13 ø 12,5 mm, estribos ø 5 mm)"},
          {60, 1250, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 19 ø 12,5 mm, estribos ø 5 mm)"},
          {70, 1000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 26 ø 12,5 mm, estribos ø 5 mm)"},
          {80, 750, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 20 ø 16 mm, estribos ø 5 mm)"},
          {90, 750, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 26 ø 16 mm, estribos ø 5 mm)"},
          {100, 800, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 20 ø 20 mm, estribos ø 5 mm)"},
          {110, 900, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 25 ø 20 mm, estribos ø 5 mm)"},
          {120, 1000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 29 ø 20 mm, estribos ø 5 mm)"}}},
        // No blows, no cohesion: Pa = 0 at any length.
        {"no diameter fits: soil without strength",
         withSoilAndLoad(workedExampleLoads(), 500, 20, 0, 0),
         {{25, 0, 0, 0, 0, lessThanP},
          {30, 0, 0, 0, 0, lessThanP},
          {35, 0, 0, 0, 0, lessThanP},
          {40, 0, 0, 0, 0, lessThanP},
          {50, 0, 0, 0, 0, lessThanP},
          {60, 0, 0, 0, 0, lessThanP},
          {70, 0, 0, 0, 0, lessThanP},
          {80, 0, 0, 0, 0, lessThanP},
          {90, 0, 0, 0, 0, lessThanP},
          {100, 0, 0, 0, 0, lessThanP},
          {110, 0, 0, 0, 0, lessThanP},
          {120, 0, 0, 0, 0, lessThanP}}},
        // Nf 2, Np 3, P 300: cf = 15,0 kPa, cp = 22,5 kPa, and at 30 m
        // Pa = (6,368 Be + 0,01178 Be²) / 2, 300 kN from Be = 85 cm on.
        {"only large diameters fit: weak soil",
         withSoilAndLoad(workedExampleLoads(), 300, 10, 2, 3),
         {{90, 2650, 26, 16, 5},
          {100, 2300, 20, 20, 5},
          {110, 2000, 25, 20, 5},
          {120, 1700, 29, 20, 5},
          {25, 0, 0, 0, 0, lessThanP},
          {30, 0, 0, 0, 0, lessThanP},
          {35, 0, 0, 0, 0, lessThanP},
          {40, 0, 0, 0, 0, lessThanP},
          {50, 0, 0, 0, 0, lessThanP},
          {60, 0, 0, 0, 0, lessThanP},
          {70, 0, 0, 0, 0, lessThanP},
          {80, 0, 0, 0, 0, lessThanP}}},
        // M 100 in stiff soil: e = 22 cm. Be 25: Nd = 700 × (1 + 88/25) =
        // 3164 kN, As = (3164 − 0,8 × 490,875 × 0,857143)/434,78 × 10 =
        // 65,03 cm², 13,2 % of Ap. The length is set by De ≥ 8 Be.
        {"only large diameters fit: large moment",
         withSoilAndLoad(workedExampleLoads(), 500, 100, 20, 30),
         {{60, 500, 19, 12.5, 5},
          {70, 600, 26, 12.5, 5},
          {80, 650, 20, 16, 5},
          {90, 750, 26, 16, 5},
          {100, 800, 20, 20, 5},
          {110, 900, 25, 20, 5},
          {120, 1000, 29, 20, 5},
          {25, 1750, 0, 0, 0, "De/Be = 70 passa de 60 (De = 1750 cm)"},
          {30, 1450, 0, 0, 0,
           "slivre ≥ øl não atendida; Md ≤ MRd não atendida; slivre ≥ 1,2 dmáx não atendida (mais próxima: 11 ø 25 mm, "
           "estribos ø 6,3 mm)"},
          {35, 1200, 0, 0, 0, "Md ≤ MRd não atendida (mais próxima: 14 ø 20 mm, estribos ø 5 mm)"},
          {40, 1000, 0, 0, 0, "Md ≤ MRd não atendida (mais próxima: 16 ø 16 mm, estribos ø 5 mm)"},
          {50, 700, 0, 0, 0, "Md ≤ MRd não atendida (mais próxima: 13 ø 12,5 mm, estribos ø 5 mm)"}}},
    };
}

TEST(DesignSearch, ProposalsAndReasonsOfCasesWorkedByHand)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<DiameterOutcome> outcomes = searchDesigns(c.loads, {});
        ASSERT_EQ(outcomes.size(), c.rows.size());
        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            const DiameterOutcome &out = outcomes[i];
            const Row &row = c.rows[i];
            SCOPED_TRACE("Be " + std::to_string(row.Be));
            EXPECT_EQ(out.Be, row.Be);
            EXPECT_EQ(out.De.value_or(0), row.De);
            ASSERT_EQ(out.proposal.has_value(), row.Nl > 0);
            EXPECT_EQ(out.reason, row.reason);
            EXPECT_EQ(out.cause.has_value(), row.Nl == 0);
            if (!out.proposal)
                continue;
            EXPECT_EQ(out.proposal->design.results.Nl, row.Nl);
            EXPECT_EQ(out.proposal->inputs.Fil, row.Fil);
            EXPECT_EQ(out.proposal->inputs.Fit, row.Fit);
        }
    }
}

// Every proposal against calculate(), checkDesign() and every other
// arrangement of the lists; every refusal against the same.
TEST(DesignSearch, ProposalsAreTheShortestAndCheapestThatMeetEveryRule)
{
    const SearchCandidates lists;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<DiameterOutcome> outcomes = searchDesigns(c.loads, lists);
        double previousCost = 0;
        for (const DiameterOutcome &out : outcomes) {
            SCOPED_TRACE("Be " + std::to_string(out.Be));
            const auto lengthRulesMet = [&](double De) {
                return meetsLengthChecks(checkDesign(designOf(c.loads.pile(out.Be, De, 12.5, 5)), c.loads.block));
            };
            if (out.cause == NoProposalCause::WiderThanBlock)
                continue;
            if (!out.De) {
                EXPECT_FALSE(lengthRulesMet(lists.maximumLength));
                continue;
            }
            const double De = *out.De;
            EXPECT_EQ(std::fmod(De, lists.lengthStep), 0);
            EXPECT_LE(De, lists.maximumLength);
            EXPECT_TRUE(lengthRulesMet(De));
            if (De > lists.lengthStep) {
                EXPECT_FALSE(lengthRulesMet(De - lists.lengthStep));
            }
            if (out.cause == NoProposalCause::TooSlender) {
                EXPECT_GT(De / out.Be, lists.maximumSlenderness);
                continue;
            }
            EXPECT_LE(De / out.Be, lists.maximumSlenderness);

            // Every arrangement of the lists, each checked on its own.
            const PileProposal *proposal = out.proposal ? &*out.proposal : nullptr;
            for (const double Fil : lists.Fil)
                for (const double Fit : lists.Fit) {
                    const PileInputs in = c.loads.pile(out.Be, De, Fil, Fit);
                    const PileDesign design = designOf(in);
                    const auto checks = checkDesign(design, c.loads.block);
                    const bool meets = std::all_of(checks.begin(), checks.end(), [](const DesignCheck &check) {
                        return check.status == CheckStatus::Meets ||
                               (check.status == CheckStatus::NotChecked && check.reason == NotMadeReason::NotInformed);
                    });
                    if (!meets || design.results.Nl > lists.maximumBars)
                        continue;
                    ASSERT_NE(proposal, nullptr) << "øl " << Fil << ", øt " << Fit << " meets every rule";
                    const MaterialQuantities m = materialQuantities(design, c.loads.block);
                    const double cost = pileCost(lists.prices, out.Be, De, m.concreteVolume.value_or(0),
                                                 m.longitudinalBars->totalMass, m.stirrups->totalMass)
                                            .total();
                    EXPECT_GE(cost, proposal->cost.total() * (1 - 1e-9)) << "øl " << Fil << ", øt " << Fit;
                }
            if (!proposal)
                continue;

            // What Calcular would calculate and check for these inputs.
            const PileInputs &in = proposal->inputs;
            EXPECT_EQ(in.Be, out.Be);
            EXPECT_EQ(in.De, De);
            EXPECT_LE(proposal->design.results.Nl, lists.maximumBars);
            const PileDesign design = designOf(in);
            EXPECT_EQ(proposal->design.results.Pa, design.results.Pa);
            const auto checks = checkDesign(design, c.loads.block);
            for (std::size_t i = 0; i < checks.size(); ++i) {
                EXPECT_EQ(proposal->checks[i].status, checks[i].status) << checks[i].name();
                EXPECT_NE(checks[i].status, CheckStatus::Fails) << checks[i].name();
            }
            EXPECT_GE(proposal->cost.total(), previousCost);
            previousCost = proposal->cost.total();
        }
    }
}

// The cost, worked by hand, decides where the least concrete would not:
// P 300, M 18, Nf 20, Np 30. Prices: drilling R$ 47,74/m × (Be/32)²,
// concrete R$ 398,02/m³ + 10 %, bars R$ 8,67/kg, stirrups R$ 17,17/kg.
// Be 35 × 650 cm (Ap = 962,115 cm², V = 0,625375 m³): drilling
// 47,74 × 1,196289 × 6,5 = 371,22; concrete 398,02 × 0,625375 × 1,1 =
// 273,80; ⌈7,697/1,2272⌉ = 7 ø12,5 of (650 − 5 + 76,806)/100 = 7,21806 m,
// 50,526 m × 0,963 = 48,657 kg × 8,67 = 421,86; st = 15, ⌈640/15 + 1⌉ = 44
// stirrups of π × 24,5 cm, 33,866 m × 0,154 = 5,2154 kg × 17,17 = 89,55:
// R$ 1156,43. Be 30 × 800 cm has less concrete (0,565488 m³) but 8 ø12,5 of
// 8,71806 m: 335,67 + 247,58 + 582,31 + 87,47 = R$ 1253,04.
TEST(DesignSearch, TheCostRanksWhereTheVolumeWouldNot)
{
    const std::vector<DiameterOutcome> outcomes =
        searchDesigns(withSoilAndLoad(workedExampleLoads(), 300, 18, 20, 30), {});
    ASSERT_TRUE(outcomes.front().proposal);
    const PileProposal &best = *outcomes.front().proposal;
    EXPECT_EQ(best.inputs.Be, 35);
    EXPECT_EQ(best.inputs.De, 650);
    EXPECT_EQ(best.design.results.Nl, 7);
    EXPECT_NEAR(best.cost.drilling, 371.22, 0.005);
    EXPECT_NEAR(best.cost.concrete, 273.80, 0.005);
    EXPECT_NEAR(best.cost.bars, 421.86, 0.005);
    EXPECT_NEAR(best.cost.stirrups, 89.55, 0.005);
    EXPECT_NEAR(best.cost.total(), 1156.43, 0.005);
    const auto thirty =
        std::find_if(outcomes.begin(), outcomes.end(), [](const DiameterOutcome &o) { return o.Be == 30; });
    ASSERT_TRUE(thirty->proposal);
    EXPECT_LT(thirty->proposal->concreteVolume(), best.concreteVolume());
    EXPECT_NEAR(thirty->proposal->cost.total(), 1253.04, 0.005);
}

// Each constraint removes a candidate the loads alone would allow, worked on
// the worked example's loads (Be 40 needs De = 2150 cm for Pa ≥ P; 9 ø12,5).
TEST(DesignSearch, EachConstraintRemovesACandidate)
{
    struct ConstraintCase {
        const char *what;
        SearchCandidates lists;
        std::optional<double> Bb;
        std::string reason; // for Be 40
    };
    SearchCandidates rig; // a rig that drills 20 m at most
    rig.Be = {40};
    rig.maximumLength = 2000;
    SearchCandidates slender; // 2150 / 40 = 53,75 > 50
    slender.Be = {40};
    slender.maximumSlenderness = 50;
    SearchCandidates fewBars; // at most 8 bars: 9 ø12,5 out; 16 mm gives 5, fewer than six
    fewBars.Be = {40};
    fewBars.maximumBars = 8;
    SearchCandidates block;
    block.Be = {40};
    const ConstraintCase cases[] = {
        {"the rig's longest pile", rig, std::nullopt, "Pa ≥ P não atendida mesmo com De = 2000 cm"},
        {"length over diameter", slender, std::nullopt, "De/Be = 53,8 passa de 50 (De = 2150 cm)"},
        {"the most bars", fewBars, std::nullopt, "Nl ≥ 6 não atendida (mais próxima: 5 ø 16 mm, estribos ø 5 mm)"},
        {"the block's side", block, 35, "Be maior que o lado do bloco, Bb = 35 cm"},
    };
    for (const ConstraintCase &c : cases) {
        SCOPED_TRACE(c.what);
        SearchLoads loads = workedExampleLoads();
        loads.Bb = c.Bb;
        const std::vector<DiameterOutcome> outcomes = searchDesigns(loads, c.lists);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_FALSE(outcomes[0].proposal);
        EXPECT_EQ(outcomes[0].reason, c.reason);
    }
    // Without them, Be 40 × 2150 with 9 ø12,5.
    SearchCandidates free;
    free.Be = {40};
    const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), free);
    ASSERT_TRUE(outcomes[0].proposal);
    EXPECT_EQ(outcomes[0].proposal->inputs.De, 2150);
    EXPECT_EQ(outcomes[0].proposal->design.results.Nl, 9);

    // The deep foundation: in stiff soil a short pile carries the load, but
    // no less than 3 m and 8 Be: Be 90 needs 8 × 90 = 720 → 750 cm.
    const std::vector<DiameterOutcome> stiff =
        searchDesigns(withSoilAndLoad(workedExampleLoads(), 500, 100, 20, 30), {});
    const auto ninety = std::find_if(stiff.begin(), stiff.end(), [](const DiameterOutcome &o) { return o.Be == 90; });
    EXPECT_EQ(ninety->De.value_or(0), 750);
}

TEST(DesignSearch, LengthsAreWholeStepsUpToTheLongest)
{
    struct LengthCase {
        const char *what;
        double step, longest;
        double expectedDe; // 0: none
        std::string reason;
    };
    // Be 40: Pa ≥ 500 kN from De = 2133,5 cm.
    const LengthCase lengthCases[] = {
        {"step of 70 cm", 70, 3000, 2170, ""},
        {"longest length just enough", 50, 2150, 2150, ""},
        {"longest length not a whole number of steps", 70, 2165, 0, "Pa ≥ P não atendida mesmo com De = 2100 cm"},
        {"decimal step", 0.1, 3000, 2133.5, ""},
        {"one step carries the load", 5000, 5000, 5000, ""},
    };
    for (const LengthCase &c : lengthCases) {
        SCOPED_TRACE(c.what);
        SearchCandidates lists;
        lists.Be = {40};
        lists.lengthStep = c.step;
        lists.maximumLength = c.longest;
        lists.maximumSlenderness = 1000; // the lengths alone
        const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), lists);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_NEAR(outcomes[0].De.value_or(0), c.expectedDe, 1e-9);
        EXPECT_EQ(outcomes[0].reason, c.reason);
    }
}

TEST(DesignSearch, ListsAreTakenInAnyOrderOnceEach)
{
    SearchCandidates lists;
    lists.Be = {50, 40, 40, 25};
    lists.Fil = {16, 12.5, 16, 12.5};
    lists.Fit = {8, 5, 5};
    const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), lists);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].Be, 40); // the cheaper
    EXPECT_EQ(outcomes[1].Be, 50);
    EXPECT_EQ(outcomes[2].Be, 25);
    EXPECT_EQ(outcomes[0].proposal->inputs.Fil, 12.5);
    EXPECT_EQ(outcomes[0].proposal->inputs.Fit, 5);
}

TEST(DesignSearch, ArrangementsThatCannotBeCalculated)
{
    SearchCandidates lists;
    lists.Be = {40};
    lists.Fil = {0.05}; // 10,05 cm² of 0,0000196 cm² bars: Nl beyond 32767
    const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), lists);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].De);
    EXPECT_EQ(outcomes[0].cause, NoProposalCause::CalculationFails);
    EXPECT_EQ(outcomes[0].reason, "cálculo impossível em Nl: inteiro fora do intervalo -32768 a 32767");

    // Thin bars that calculate alongside: those are searched, the others skipped.
    lists.Fil = {0.05, 10};
    const std::vector<DiameterOutcome> mixed = searchDesigns(workedExampleLoads(), lists);
    ASSERT_TRUE(mixed[0].proposal);
    EXPECT_EQ(mixed[0].proposal->inputs.Fil, 10);
}

TEST(DesignSearch, ProblemsThatKeepTheSearchFromStarting)
{
    struct ProblemCase {
        const char *what;
        SearchLoads loads;
        SearchCandidates lists;
        std::string problem;
        std::optional<Quantity> input = std::nullopt;
    };
    auto listsWith = [](auto change) {
        SearchCandidates lists;
        change(lists);
        return lists;
    };
    const SearchLoads loads = workedExampleLoads();
    const ProblemCase problemCases[] = {
        {"empty Be", loads, listsWith([](SearchCandidates &l) { l.Be.clear(); }), "Informe ao menos um valor de Be"},
        {"empty øt", loads, listsWith([](SearchCandidates &l) { l.Fit.clear(); }), "Informe ao menos um valor de øt"},
        {"zero øl", loads, listsWith([](SearchCandidates &l) {
             l.Fil = {10, 0};
         }),
         "Os valores de øl devem ser positivos"},
        {"negative Be", loads, listsWith([](SearchCandidates &l) { l.Be = {-40}; }),
         "Os valores de Be devem ser positivos"},
        {"not a number", loads, listsWith([](SearchCandidates &l) { l.Fit = {std::nan("")}; }),
         "Os valores de øt devem ser positivos"},
        {"zero step", loads, listsWith([](SearchCandidates &l) { l.lengthStep = 0; }),
         "O passo de De deve ser positivo"},
        {"longest below one step", loads, listsWith([](SearchCandidates &l) { l.maximumLength = 49; }),
         "O comprimento máximo deve ser de pelo menos um passo"},
        {"a step too small to reach the longest", loads, listsWith([](SearchCandidates &l) { l.lengthStep = 1e-6; }),
         "O passo de De é pequeno demais: no máximo um milhão de passos até o De máximo"},
        {"P zero", withSoilAndLoad(loads, 0, 20, 10, 15), {}, "P deve ser positivo para dimensionar", Quantity::P},
        {"P zero and an empty list", withSoilAndLoad(loads, 0, 20, 10, 15),
         listsWith([](SearchCandidates &l) { l.Be.clear(); }), "P deve ser positivo para dimensionar", Quantity::P},
        {"Nf negative",
         withSoilAndLoad(loads, 500, 20, -1, 15),
         {},
         "Nf não pode ser negativo para dimensionar",
         Quantity::Nf},
        {"Np not a number",
         withSoilAndLoad(loads, 500, 20, 10, std::nan("")),
         {},
         "Np não pode ser negativo para dimensionar",
         Quantity::Np},
    };
    for (const ProblemCase &c : problemCases) {
        SCOPED_TRACE(c.what);
        const auto problem = searchProblem(c.loads, c.lists);
        EXPECT_EQ(problem ? problem->text : "", c.problem);
        EXPECT_EQ(problem ? problem->input : std::nullopt, c.input);
        EXPECT_TRUE(searchDesigns(c.loads, c.lists).empty());
    }
    EXPECT_FALSE(searchProblem(loads, {}));
}

} // namespace
} // namespace garno7
