#include "calc/calculation_steps.h"
#include "calc/check_rules.h"
#include "calc/compiled_formula.h"
#include "calc/design_checks.h"
#include "calc/input_domains.h"
#include "tests/calc/worked_example.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace garno7 {
namespace {

// The quantities of real piles across the range the program designs, with
// and without a block, each then spoilt one quantity at a time with the
// values that take a formula down its other branches: zero divisors, halves,
// negatives, NaN, infinities, the edge of the binary64 range.
std::vector<QuantityValues> broadTableOfPiles()
{
    std::vector<QuantityValues> table;
    for (const double Be : {20.0, 25.0, 40.0, 99.5, 100.0, 120.0})
        for (const double De : {150.0, 1000.0, 3000.0})
            for (const double M : {-35.0, 0.0, 20.0})
                for (const double P : {1.0, 500.0, 4000.0})
                    for (const double Fil : {10.0, 16.0, 32.0}) {
                        PileInputs in = kWorkedExample;
                        in.Be = Be;
                        in.De = De;
                        in.M = M;
                        in.P = P;
                        in.Fil = Fil;
                        in.Nf = De / 100;
                        const CalculationOutcome outcome = calculate(in);
                        if (const auto *design = std::get_if<PileDesign>(&outcome)) {
                            table.push_back(checkedValues(*design, {}, {}, std::nullopt));
                            table.push_back(checkedValues(*design, {.Hb = 80.0, .Deb = 10.0}, {}, 300.0));
                        }
                    }
    const std::size_t real = table.size();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (std::size_t pile = 0; pile < real; pile += 7)
        for (std::size_t quantity = 0; quantity < kQuantityCount; ++quantity)
            for (const double spoilt : {0.0, -0.0, -1.0, 0.5, 1.0, 2.5, 1e308, -1e308, kInfinity, -kInfinity,
                                        std::numeric_limits<double>::quiet_NaN()}) {
                QuantityValues values = table[pile];
                values[quantity] = spoilt;
                table.push_back(values);
            }
    return table;
}

std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// Every formula of `Table` compiled gives the interpreter's value bit for bit
// and flags a fault exactly where the interpreter meets one.
template <const auto &Table, auto Member>
void expectCompiledEqualsInterpreted(const std::vector<QuantityValues> &piles, const char *table)
{
    constexpr auto compiled = compiledFormulas<Table, Member>();
    for (std::size_t row = 0; row < Table.size(); ++row) {
        int mismatches = 0;
        for (const QuantityValues &values : piles) {
            const Evaluation interpreted = evaluate(Table[row].*Member, values);
            const CompiledValue fast = compiled[row](values);
            if (bitsOf(fast.value) != bitsOf(interpreted.value) || fast.faulty() != interpreted.fault.has_value()) {
                if (++mismatches <= 3)
                    ADD_FAILURE() << table << " row " << row << ": compiled " << fast.value << " (fault "
                                  << fast.faulty() << "), interpreted " << interpreted.value << " (fault "
                                  << interpreted.fault.has_value() << ")";
            }
        }
    }
}

TEST(CompiledFormula, EveryTableFormulaEqualsTheInterpreterBitForBit)
{
    const std::vector<QuantityValues> piles = broadTableOfPiles();
    ASSERT_GT(piles.size(), 10000u);
    expectCompiledEqualsInterpreted<kSteps, &CalculationStep::formula>(piles, "steps");
    expectCompiledEqualsInterpreted<kCheckFigures, &CheckFigure::formula>(piles, "check figures");
    expectCompiledEqualsInterpreted<kCheckRules, &CheckRule::left>(piles, "checks, left");
    expectCompiledEqualsInterpreted<kCheckRules, &CheckRule::right>(piles, "checks, right");
    expectCompiledEqualsInterpreted<kInputDomains, &InputDomain::value>(piles, "input domains, value");
    expectCompiledEqualsInterpreted<kInputDomains, &InputDomain::limit>(piles, "input domains, limit");
}

} // namespace
} // namespace garno7
