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
            .Bb = std::nullopt};
}

SearchLoads withSoilAndLoad(SearchLoads loads, double P, double M, double Nf, double Np)
{
    loads.P = P;
    loads.M = M;
    loads.Nf = Nf;
    loads.Np = Np;
    return loads;
}

double allowableLoad(const SearchLoads &loads, double Be, double De)
{
    return designOf(loads.pile(Be, De, 10, 5)).results.Pa;
}

const DesignCheck &checkOf(const DesignChecks &checks, CheckId id)
{
    return checks[static_cast<std::size_t>(id)];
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
    const std::string lessThanP = "Pa < P mesmo com De = 3000 cm";
    return {
        // Without Hb and Deb the block height decides nothing. Be 25 carries
        // Pa = (796 + 37) / 2 = 416 kN at 30 m. Be 70 needs As = 0,8 % of
        // 3848,46 cm² = 30,79 cm²: ⌈30,79 / 0,7854⌉ = 40 ø 10 reach it.
        {"worked example's loads, no block",
         workedExampleLoads(),
         {{120, 150, 74, 12.5, 5},
          {30, 3000, 9, 16, 5},
          {110, 250, 97, 10, 5},
          {35, 2500, 6, 16, 5},
          {40, 2150, 13, 10, 5},
          {100, 400, 80, 10, 5},
          {50, 1650, 13, 12.5, 5},
          {90, 550, 65, 10, 5},
          {60, 1250, 29, 10, 5},
          {80, 750, 33, 12.5, 5},
          {70, 1000, 40, 10, 5},
          {25, 0, 0, 0, 0, lessThanP}}},
        // Hb 80, Deb 10: the anchorage leaves room for lb ≤ 65 cm, ø 10
        // (61,4 cm) and no thicker bar. Be 50 turns from 13 ø 12,5 to 20 ø 10;
        // Be 120 would need 116 ø 10, whose clear spacing on the ring is below 20 mm.
        {"worked example's loads, block 80 cm",
         workedExampleLoads({80, 10}),
         {{110, 250, 97, 10, 5},
          {35, 2500, 16, 10, 5},
          {40, 2150, 13, 10, 5},
          {100, 400, 80, 10, 5},
          {50, 1650, 20, 10, 5},
          {90, 550, 65, 10, 5},
          {60, 1250, 29, 10, 5},
          {80, 750, 52, 10, 5},
          {70, 1000, 40, 10, 5},
          {25, 0, 0, 0, 0, lessThanP},
          {30, 3000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 9 ø 16 mm, estribos ø 5 mm)"},
          {120, 150, 0, 0, 0, "slivre ≥ 20 mm não atendida (mais próxima: 116 ø 10 mm, estribos ø 5 mm)"}}},
        // Hb 50, Deb 10: lb would have to be at most 35 cm; ø 10 needs 61,4.
        {"no diameter fits: block too low",
         workedExampleLoads({50, 10}),
         {{25, 0, 0, 0, 0, lessThanP},
          {30, 3000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 9 ø 16 mm, estribos ø 5 mm)"},
          {35, 2500, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 6 ø 16 mm, estribos ø 5 mm)"},
          {40, 2150, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 13 ø 10 mm, estribos ø 5 mm)"},
          {50, 1650, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 13 ø 12,5 mm, estribos ø 5 mm)"},
          {60, 1250, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 29 ø 10 mm, estribos ø 5 mm)"},
          {70, 1000, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 40 ø 10 mm, estribos ø 5 mm)"},
          {80, 750, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 33 ø 12,5 mm, estribos ø 5 mm)"},
          {90, 550, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 65 ø 10 mm, estribos ø 5 mm)"},
          {100, 400, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 80 ø 10 mm, estribos ø 5 mm)"},
          {110, 250, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 97 ø 10 mm, estribos ø 5 mm)"},
          {120, 150, 0, 0, 0, "Hb ≥ Deb + lb + cob não atendida (mais próxima: 74 ø 12,5 mm, estribos ø 5 mm)"}}},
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
         {{90, 2650, 42, 12.5, 5},
          {100, 2300, 20, 20, 5},
          {110, 2000, 62, 12.5, 5},
          {120, 1700, 45, 16, 5},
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
        // 65,03 cm², 13,2 % of Ap. From Be 90 one step of 50 cm carries the load.
        {"only large diameters fit: large moment",
         withSoilAndLoad(workedExampleLoads(), 500, 100, 20, 30),
         {{90, 50, 65, 10, 5},
          {100, 50, 80, 10, 5},
          {110, 50, 97, 10, 5},
          {120, 50, 74, 12.5, 5},
          {80, 150, 52, 10, 5},
          {30, 1450, 7, 32, 8},
          {70, 300, 40, 10, 5},
          {35, 1200, 14, 20, 5},
          {40, 1000, 26, 12.5, 5},
          {50, 700, 20, 10, 5},
          {60, 500, 29, 10, 5},
          {25, 1750, 0, 0, 0, "armadura acima de 8 % (As/Ap = 13,2 %)"}}},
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
TEST(DesignSearch, ProposalsAreTheShortestAndLightestThatMeetEveryCheck)
{
    const SearchCandidates lists;
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<DiameterOutcome> outcomes = searchDesigns(c.loads, lists);
        double previousVolume = 0;
        for (const DiameterOutcome &out : outcomes) {
            SCOPED_TRACE("Be " + std::to_string(out.Be));
            if (!out.De) {
                EXPECT_LT(allowableLoad(c.loads, out.Be, 3000), c.loads.P);
                continue;
            }
            const double De = *out.De;
            EXPECT_EQ(std::fmod(De, lists.lengthStep), 0);
            EXPECT_LE(De, lists.maximumLength);
            EXPECT_GE(allowableLoad(c.loads, out.Be, De), c.loads.P);
            if (De > lists.lengthStep) {
                EXPECT_LT(allowableLoad(c.loads, out.Be, De - lists.lengthStep), c.loads.P);
            }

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
                    if (!meets)
                        continue;
                    ASSERT_NE(proposal, nullptr) << "øl " << Fil << ", øt " << Fit << " meets every check";
                    const double mass = materialQuantities(design, c.loads.block).steelMass();
                    EXPECT_GE(mass, proposal->steelMass() * (1 - 1e-9)) << "øl " << Fil << ", øt " << Fit;
                }
            if (!proposal)
                continue;

            // What Calcular would calculate and check for these inputs.
            const PileInputs &in = proposal->inputs;
            EXPECT_EQ(in.Be, out.Be);
            EXPECT_EQ(in.De, De);
            const PileDesign design = designOf(in);
            EXPECT_EQ(proposal->design.results.Pa, design.results.Pa);
            EXPECT_EQ(proposal->design.results.Nl, design.results.Nl);
            const auto checks = checkDesign(design, c.loads.block);
            ASSERT_EQ(proposal->checks.size(), checks.size());
            for (std::size_t i = 0; i < checks.size(); ++i) {
                EXPECT_EQ(proposal->checks[i].status, checks[i].status) << checks[i].name();
                EXPECT_NE(checks[i].status, CheckStatus::Fails) << checks[i].name();
            }
            EXPECT_EQ(checkOf(checks, CheckId::AnchorageInBlock).status,
                      c.loads.block.Hb ? CheckStatus::Meets : CheckStatus::NotChecked);
            EXPECT_GE(proposal->concreteVolume(), previousVolume);
            previousVolume = proposal->concreteVolume();
        }
    }
}

// Figures worked by hand for the worked example's loads (cf = 75,0769 kPa,
// cp = 112,6154 kPa; As = 0,8 % Ap, the axial-force formula giving less).
TEST(DesignSearch, WorkedExampleLoadsByHand)
{
    const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), {});
    auto outcomeOf = [&](double Be) {
        return *std::find_if(outcomes.begin(), outcomes.end(), [Be](const DiameterOutcome &o) { return o.Be == Be; });
    };

    // Be 120: Pp = 11309,76 × 9 × 0,74 × 112,6154 / 10⁴ = 848,25 kN and
    // Pf = 1,27365 De kN: Pa = 487,8 kN at 100 cm, 519,7 kN at 150 cm.
    // As = 90,478 cm²: 115 ø 10 give 90,32 (short); 74 ø 12,5 give 90,81;
    // 45 ø 16 give 90,478, exactly As. ø 12,5: lb = 76,806 cm, bars of
    // 150 − 5 + 76,806 cm, 74 × 2,21806 m × 0,963 kg/m = 158,06 kg; st = 15,
    // Nt = ⌈140/15 + 1⌉ = 11 stirrups of π × 109,5 cm, 11 × 3,44005 × 0,154 =
    // 5,83 kg: 163,89 kg. ø 16 (st 19, ⌈140/19 + 1⌉ = 9 stirrups):
    // 45 × 2,43311 × 1,578 + 9 × 3,44005 × 0,154 = 177,55 kg.
    EXPECT_DOUBLE_EQ(allowableLoad(workedExampleLoads(), 120, 100), 487.80908839384615);
    const DiameterOutcome best = outcomes.front();
    ASSERT_TRUE(best.proposal);
    EXPECT_EQ(best.Be, 120);
    EXPECT_DIGITS(best.proposal->design.results.Pa, 519.6504127);
    EXPECT_DIGITS(best.proposal->concreteVolume(), 1.696464);
    EXPECT_DIGITS(best.proposal->steelMass(), 163.8907259);
    EXPECT_EQ(best.proposal->design.results.Nt, 11);

    // Be 40: Pf = 0,424548 De, Pp = 94,2503 kN; Pa = 492,9 kN at 2100 cm,
    // 503,5 kN at 2150. 12,8 → 13 ø 10 (10,21 cm² ≥ 10,05); 8 ø 12,5 give
    // 9,82 cm² and 5 ø 16 are fewer than six. 13 bars of 2150 − 5 + 61,445 cm
    // at 0,617 kg/m = 176,98 kg; ⌈2140/12 + 1⌉ = 180 stirrups of π × 29,5 cm
    // at 0,154 kg/m = 25,69 kg.
    const DiameterOutcome forty = outcomeOf(40);
    ASSERT_TRUE(forty.proposal);
    EXPECT_DIGITS(allowableLoad(workedExampleLoads(), 40, 2100), 492.9037003);
    EXPECT_DIGITS(forty.proposal->design.results.Pa, 503.5174751);
    EXPECT_DIGITS(forty.proposal->concreteVolume(), 2.701776);
    EXPECT_DIGITS(forty.proposal->steelMass(), 202.669047);

    // Be 50, De 1650: 13 ø 12,5 (st 15, ⌈1640/15 + 1⌉ = 111 stirrups) weigh 236,765 kg and
    // 20 ø 10 (exactly As; st 12, 138 stirrups) 236,948 kg: the stirrups
    // decide. Hb 80 and Deb 10 leave 65 cm for lb: ø 12,5 (76,8 cm) no
    // longer fits, and 20 ø 10 with their 10 cm in the block weigh 238,182 kg.
    const DiameterOutcome fifty = outcomeOf(50);
    ASSERT_TRUE(fifty.proposal);
    EXPECT_DIGITS(fifty.proposal->steelMass(), 236.7653647);
    const std::vector<DiameterOutcome> blocked = searchDesigns(workedExampleLoads({80, 10}), {});
    const auto fiftyBlocked =
        std::find_if(blocked.begin(), blocked.end(), [](const DiameterOutcome &o) { return o.Be == 50; });
    ASSERT_TRUE(fiftyBlocked->proposal);
    EXPECT_EQ(fiftyBlocked->proposal->design.results.Nl, 20);
    EXPECT_DIGITS(fiftyBlocked->proposal->steelMass(), 238.1815594);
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
        {"longest length not a whole number of steps", 70, 2165, 0, "Pa < P mesmo com De = 2100 cm"},
        {"decimal step", 0.1, 3000, 2133.5, ""},
        {"one step carries the load", 5000, 5000, 5000, ""},
    };
    for (const LengthCase &c : lengthCases) {
        SCOPED_TRACE(c.what);
        SearchCandidates lists;
        lists.Be = {40};
        lists.lengthStep = c.step;
        lists.maximumLength = c.longest;
        const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), lists);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_NEAR(outcomes[0].De.value_or(0), c.expectedDe, 1e-9);
        EXPECT_EQ(outcomes[0].reason, c.reason);
    }
}

TEST(DesignSearch, ListsAreTakenInAnyOrderOnceEach)
{
    SearchCandidates lists;
    lists.Be = {120, 40, 40, 25};
    lists.Fil = {16, 10, 12.5, 10};
    lists.Fit = {8, 5, 5};
    const std::vector<DiameterOutcome> outcomes = searchDesigns(workedExampleLoads(), lists);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].Be, 120);
    EXPECT_EQ(outcomes[1].Be, 40);
    EXPECT_EQ(outcomes[2].Be, 25);
    EXPECT_EQ(outcomes[1].proposal->inputs.Fil, 10);
    EXPECT_EQ(outcomes[1].proposal->inputs.Fit, 5);
}

// A list that cannot be calculated at all names the step that fails.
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
