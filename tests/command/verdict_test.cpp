#include "command/modRun.h"
#include "command/verdict.h"
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

PreparedCalculation prepared(const TypedTexts &changes, const QLocale &locale = kComma)
{
    auto outcome = prepareCalculation(workedExampleStore(locale, changes), locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&outcome))
        ADD_FAILURE() << failure->cause.toStdString();
    return std::get<PreparedCalculation>(outcome);
}

const DesignCheck &check(const PreparedCalculation &calculation, CheckId id)
{
    return calculation.checks.at(static_cast<std::size_t>(id));
}

// The worked example (Hb 80, Deb 10) fails three checks: Pa = 259,4 < 500,
// Deb + lb + cob = 10 + 98,31 + 5 = 113,31 > 80, and 5 bars < 6.
TEST(Verdict, NamesEveryFailedCheckInOrder)
{
    EXPECT_EQ(verdictLine(prepared({}).checks),
              u"3 verificações não atendem: Pa < P; Hb < Deb + lb + cob; Nl < 6. Ctrl+I: memória de cálculo."_s);
    // Hb 120 holds the anchorage and øl 10 gives 13 bars: only the load is left failing.
    EXPECT_EQ(verdictLine(prepared({{Quantity::Hb, u"120"_s}, {Quantity::Fil, u"10"_s}}).checks),
              u"1 verificação não atende: Pa < P. Ctrl+I: memória de cálculo."_s);
}

// P 200 and øl 10 (13 bars of 0,7854 cm² = 10,21 ≥ 10,05 cm²; st = 12 cm =
// 12 øl; Deb + lb + cob = 10 + 61,44 + 5 = 76,44 ≤ 80) meet every check.
TEST(Verdict, SaysWhenAllMeetAndWhatWasNotChecked)
{
    EXPECT_EQ(verdictLine(prepared({{Quantity::P, u"200"_s}, {Quantity::Fil, u"10"_s}}).checks),
              u"Todas as verificações atendem"_s);
    EXPECT_EQ(verdictLine(prepared({{Quantity::P, u"200"_s}, {Quantity::Fil, u"10"_s}, {Quantity::Hb, u""_s}}).checks),
              u"Todas as verificações atendem (não verificada por falta de dados: Hb ≥ Deb + lb + cob)"_s);
}

TEST(Verdict, ShowsEachCheckWithItsFigures)
{
    const PreparedCalculation worked = prepared({});
    EXPECT_EQ(checkWithFigures(check(worked, CheckId::AllowableLoad), kComma), u"Pa ≥ P: Pa = 259,4 kN < P = 500 kN"_s);
    EXPECT_EQ(checkWithFigures(check(worked, CheckId::MinimumBarCount), kComma), u"Nl ≥ 6: Nl = 5 < 6"_s);
    EXPECT_EQ(checkWithFigures(check(worked, CheckId::AnchorageInBlock), kComma),
              u"Hb ≥ Deb + lb + cob: Hb = 80 cm < Deb + lb + cob = 113,31 cm"_s);
    // 5 bars of 2,0106 cm² over 1256,64 cm² are 0,8 %.
    EXPECT_EQ(checkWithFigures(check(worked, CheckId::MaximumSteelRatio), kPoint),
              u"Nl·Abar/Ap ≤ 8 %: Nl·Abar/Ap = 0.8 % ≤ 8 %"_s);
    // øl 6,3: st = inteiro(7,56) = 8 cm > 12 × 0,63 = 7,56 cm.
    const PreparedCalculation thin = prepared({{Quantity::Fil, u"6,3"_s}});
    EXPECT_EQ(checkWithFigures(check(thin, CheckId::StirrupSpacingOfBars), kComma),
              u"st ≤ 12 øl: st = 8 cm > 12 øl = 7,56 cm"_s);
}

TEST(Verdict, MarksTheResultsOfACheckOrElseItsInputs)
{
    const PreparedCalculation thin = prepared({{Quantity::Fil, u"8"_s}});
    EXPECT_EQ(fieldsToMark(check(thin, CheckId::AllowableLoad)), QList<Quantity>{Quantity::Pa});
    EXPECT_EQ(fieldsToMark(check(thin, CheckId::MinimumBarDiameter)), QList<Quantity>{Quantity::Fil});
}

} // namespace
} // namespace garno7
