// Every line of working the report prints, redone by hand from its printed
// numbers, and the digits one quantity shows wherever it appears.

#include "command/quantity_text.h"
#include "hand_check.h"
#include "rendered_report.h"
#include "report/report_content.h"
#include "report_piles.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace test;

// Every line of working of a report, redone by hand from its printed
// numbers: what does not follow; `steps` counts the steps checked.
QStringList handFaults(const ReportContent &content, const QLocale &locale, int &steps)
{
    QList<RichText> working;
    for (const QList<ReportStep> *list : {&content.geotechnicalSteps, &content.structuralSteps})
        for (const ReportStep &step : *list)
            working += step.working;
    for (const CheckRow &check : content.checks)
        working += check.working;
    working += content.materials.working;
    QStringList faults;
    for (const RichText &line : working)
        for (const QString &fault : test::handCheck(line.plainText(), locale, &steps))
            faults.append(fault + u" in "_s + line.plainText());
    return faults;
}

// A pile as an engineer might type it, from `random`: dimensions, loads and
// soils over what foundations meet, some with decimals, the block's
// dimensions now and then left blank; only piles the program designs.
TypedTexts randomPile(std::mt19937 &random, const QLocale &locale)
{
    auto between = [&](double low, double high, int decimals) {
        const double scale = std::pow(10.0, decimals);
        std::uniform_int_distribution<long> steps(std::lround(low * scale), std::lround(high * scale));
        return steps(random) / scale;
    };
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
    auto typed = [&](double value) {
        QString text = ungrouped.toString(value, 'f', 4);
        text.remove(QRegularExpression(u"0+$"_s));
        if (text.endsWith(locale.decimalPoint()))
            text.chop(1);
        return text;
    };
    auto oneOf = [&](std::initializer_list<double> values) {
        std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
        return *(values.begin() + static_cast<std::ptrdiff_t>(pick(random)));
    };
    std::bernoulli_distribution sometimes(0.15);
    while (true) {
        const double Be = oneOf({25, 30, 35, 40, 50, 60, 70, 80, 100, 120, 150}) + (sometimes(random) ? 2.5 : 0);
        const double Fil = sometimes(random) ? between(8, 32, 1) : oneOf({10, 12.5, 16, 20, 25, 32});
        const double Fit = oneOf({5, 6.3, 8, 10});
        const double cob = between(2.5, 7.5, 1);
        if (!(Be / 2 - cob - Fit / 10 - Fil / 20 > 0))
            continue;
        TypedTexts pile{
            {Quantity::Be, typed(Be)},
            {Quantity::De, typed(between(300, 3000, sometimes(random) ? 1 : 0))},
            {Quantity::Gamaf, typed(between(1, 1.6, 2))},
            {Quantity::P, typed(between(50, 5000, sometimes(random) ? 2 : 1))},
            {Quantity::M, typed(between(-150, 150, 1))},
            {Quantity::Nf, typed(between(2, 40, sometimes(random) ? 1 : 0))},
            {Quantity::Np, typed(between(2, 50, sometimes(random) ? 1 : 0))},
            {Quantity::Fil, typed(Fil)},
            {Quantity::Fit, typed(Fit)},
            {Quantity::cob, typed(cob)},
            {Quantity::Bb, typed(Be + between(15, 100, 0))},
            {Quantity::Hb, sometimes(random) ? QString() : typed(between(40, 200, 0))},
            {Quantity::Deb, sometimes(random) ? QString() : typed(between(5, 20, 1))},
            {Quantity::Det, typed(between(0, 50, 0))},
        };
        return pile;
    }
}

// Every line of working, in every step, check and material, redone from the
// numbers printed on it, gives the number printed after it to its last digit.
TEST(ReportContent, EveryStepRedoneByHandGivesThePrintedResult)
{
    struct Case {
        const char *what;
        TypedTexts changes;
        QLocale locale;
    };
    const Case cases[] = {
        {"worked example", {}, kComma},
        {"passing", kPassing, kComma},
        {"several failing", kFailingSeveral, kComma},
        {"large numbers", kLarge, kComma},
        {"off-table bars, thick cover",
         {{Quantity::Fil, u"18"_s}, {Quantity::cob, u"7,5"_s}, {Quantity::M, u"-35"_s}},
         kComma},
        {"decimal point", {{Quantity::Gamaf, u"1.35"_s}, {Quantity::Np, u"22.5"_s}}, kPoint},
        {"heavy load", {{Quantity::P, u"40000"_s}, {Quantity::M, u"0"_s}}, kComma},
    };
    for (const Case &c : cases) {
        int steps = 0;
        for (const QString &fault : handFaults(reportContent(prepared(c.changes, c.locale), c.locale), c.locale, steps))
            ADD_FAILURE() << c.what << ": " << text(fault);
        // 28 steps, a comparison or more per check, the materials.
        EXPECT_GT(steps, 60) << c.what;
    }
}

// A pile written as "Be=80 De=518 …", the keys of the quantity table.
TypedTexts pileOf(QStringView written)
{
    TypedTexts pile;
    for (const QStringView field : written.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = field.indexOf(u'=');
        const std::optional<Quantity> quantity = findQuantity(field.first(equals).toString().toStdString());
        if (!quantity)
            ADD_FAILURE() << "no quantity " << text(field.first(equals).toString());
        else
            pile.append({*quantity, field.sliced(equals + 1).toString()});
    }
    return pile;
}

// Piles whose printed operands, redone by hand, land exactly on a half of
// the result's last digit, where the unrounded values did not: each line
// named took one more digit on an operand (or, where the operands print in
// full, on the result) so that no reader rounds it the other way.
TEST(ReportContent, LinesThatWouldLandOnAHalfTakeAnotherDigit)
{
    struct Case {
        const char16_t *pile;
        const char16_t *line; // as printed now, where it would have landed on a half
    };
    const Case cases[] = {
        // Typed operands: the result takes the digit.
        {u"Be=80 De=554 Gamaf=1,57 P=531,5 M=-130,8 Nf=34 Np=5 Fil=16 Fit=10 cob=4,4 Bb=156 Hb=65 Deb=7,2 Det=0",
         u"Pd = 1,57 × 531,5 = 834,455 kN"},
        {u"Be=80 De=518 Gamaf=1,31 P=441,98 M=2,8 Nf=15 Np=21 Fil=25 Fit=8 cob=4,6 Bb=177 Hb=152 Deb=17,9 Det=16",
         u"Abar = (25 / 10)² × 3,1416 / 4 = 4,90875 cm²"},
        {u"Be=25 De=801 Gamaf=1,19 P=389,8 M=-91,8 Nf=22,1 Np=47,2 Fil=10 Fit=6,3 cob=4,7 Bb=112 Hb=113 Deb=5,5 "
         u"Det=40",
         nullptr},
        {u"Be=60 De=915 Gamaf=1,35 P=321,4 M=-126,6 Nf=12 Np=20 Fil=24,5 Fit=6,3 cob=3,6 Bb=144 Hb=185 Deb=6,4 Det=32",
         u"r = 60 / 2 − 3,6 − 6,3 / 10 − 24,5 / 20 = 24,545 cm"},
        // Calculated operands: one of them takes the digit.
        {u"Be=50 De=572 Gamaf=1,57 P=345,8 M=133,3 Nf=40 Np=17 Fil=12,5 Fit=10 cob=4,6 Bb=96 Hb=93 Deb=15,5 Det=36",
         nullptr},
        {u"Be=100 De=482 Gamaf=1,18 P=899,6 M=87,3 Nf=8 Np=15 Fil=32 Fit=5 cob=7,5 Bb=160 Hb=123 Deb=15,8 Det=23",
         nullptr},
        {u"Be=62,5 De=915 Gamaf=1,11 P=119,68 M=116,9 Nf=18 Np=50 Fil=25 Fit=6,3 cob=3,7 Bb=79,5 Hb=51 Deb=10,6 "
         u"Det=21",
         nullptr},
        {u"Be=150 De=659,6 Gamaf=1,01 P=590 M=88,2 Nf=31 Np=19 Fil=12,5 Fit=6,3 cob=6,9 Bb=249 Hb=137 Deb=12,8 Det=24",
         nullptr},
        {u"Be=80 De=580 Gamaf=1,57 P=182,7 M=88,8 Nf=11 Np=5 Fil=25 Fit=10 cob=4,2 Bb=122 Hb=101 Deb=17 Det=49",
         nullptr},
        {u"Be=27,5 De=674,3 Gamaf=1,03 P=780,9 M=-63,3 Nf=30 Np=11 Fil=10 Fit=10 cob=5,5 Bb=61,5 Hb=169 Deb=18,9 "
         u"Det=3",
         nullptr},
        {u"Be=80 De=719 Gamaf=1,55 P=235,5 M=84,3 Nf=25,8 Np=34,9 Fil=10 Fit=8 cob=6,9 Bb=128 Hb=52 Deb=19,5 Det=5",
         nullptr},
        // 30.000,5 stirrups before ⌈ ⌉.
        {u"Be=1000000 De=600000 P=1000000000 M=0,3 Nf=10000000 Fil=5000 Bb=1000000", u"⌈30.000,5⌉ = 30.001"},
    };
    for (const Case &c : cases) {
        const QString pile = QString::fromUtf16(c.pile);
        const ReportContent content = reportContent(prepared(pileOf(pile)), kComma);
        int steps = 0;
        for (const QString &fault : handFaults(content, kComma, steps))
            ADD_FAILURE() << text(pile) << ": " << text(fault);
        EXPECT_GT(steps, 60) << text(pile);
        if (!c.line)
            continue;
        bool found = false;
        for (const QList<ReportStep> *list : {&content.geotechnicalSteps, &content.structuralSteps})
            for (const ReportStep &step : *list)
                for (const RichText &line : step.working)
                    found = found || line.plainText().replace(QChar(0x00A0), u' ').contains(QString::fromUtf16(c.line));
        EXPECT_TRUE(found) << text(pile) << ": " << text(QString::fromUtf16(c.line));
    }
}

// Piles as engineers type them, 250 of them drawn at random (the same 250
// every run): every line redone by hand from its printed numbers.
TEST(ReportContent, RandomPilesRedoneByHand)
{
    std::mt19937 random(20260305);
    int piles = 0;
    for (int i = 0; i < 250; ++i) {
        const QLocale &locale = i % 5 == 0 ? kPoint : kComma;
        const TypedTexts pile = randomPile(random, locale);
        auto outcome = prepareCalculation(workedExampleStore(locale, pile), locale);
        QStringList typed;
        for (const auto &[quantity, value] : pile)
            typed << fromUtf8(info(quantity).key) + u'=' + value;
        if (const auto *failure = std::get_if<PreparationFailure>(&outcome)) {
            ADD_FAILURE() << text(typed.join(u' ')) << ": " << text(failure->cause);
            continue;
        }
        ++piles;
        int steps = 0;
        for (const QString &fault :
             handFaults(reportContent(std::get<PreparedCalculation>(outcome), locale), locale, steps))
            ADD_FAILURE() << text(typed.join(u' ')) << ": " << text(fault);
        EXPECT_GT(steps, 60) << text(typed.join(u' '));
    }
    EXPECT_GE(piles, 200);
}

TEST(ReportContent, StepsShowTheLocaleSeparatorInConstantsAndNumbersAlike)
{
    const ReportContent comma = reportContent(prepared(), kComma);
    ASSERT_EQ(comma.geotechnicalSteps.size(), 8);
    EXPECT_EQ(comma.geotechnicalSteps[4].formula.plainText(), u"Pf = Af × 0,45 × cf / 10.000"_s);
    EXPECT_EQ(comma.geotechnicalSteps[4].working.first().plainText(),
              u"Pf = 125.664 × 0,45 × 75,077 / 10.000 = 424,55\u00A0kN"_s);

    const ReportContent point = reportContent(prepared({{Quantity::Gamaf, u"1.4"_s}}, kPoint), kPoint);
    ASSERT_EQ(point.structuralSteps.size(), 20);
    EXPECT_EQ(point.structuralSteps.first().number, 9);
    EXPECT_EQ(point.structuralSteps.last().number, 28);
    EXPECT_EQ(point.structuralSteps[0].working.first().plainText(), u"Pd = 1.4 × 500 = 700\u00A0kN"_s);
    EXPECT_EQ(point.structuralSteps[11].formula.plainText(), u"C = 3.1416 × 2 × r"_s);
    EXPECT_EQ(point.structuralSteps[11].working.first().plainText(), u"C = 3.1416 × 2 × 13.7 = 86.08\u00A0cm"_s);

    // Under very large loads the calculated steel prevails.
    const ReportContent heavy = reportContent(prepared({{Quantity::P, u"40000"_s}, {Quantity::M, u"0"_s}}), kComma);
    // As,calc = 1.525,780992 cm², with the digits that give inteiro(As / Abar) its quotient.
    EXPECT_TRUE(heavy.structuralSteps[7].working.first().plainText().contains(
        QRegularExpression(u"^As = máx\\((1\\.52[56][,0-9]*); 10,05\\) = \\1\u00A0cm²$"_s)))
        << text(heavy.structuralSteps[7].working.first().plainText());
    EXPECT_EQ(heavy.structuralSteps[7].working.last().plainText(), u"Prevalece As,calc."_s);
}

TEST(ReportContent, OneQuantityShowsTheSameDigitsEverywhere)
{
    for (const TypedTexts &changes : {TypedTexts{}, kFailingSeveral, kLarge}) {
        const ReportContent content = reportContent(prepared(changes), kComma);
        for (const ResultRow &result : content.results) {
            const QList<ReportStep> &steps = result.step <= 8 ? content.geotechnicalSteps : content.structuralSteps;
            const auto step =
                std::find_if(steps.begin(), steps.end(), [&](const ReportStep &s) { return s.number == result.step; });
            ASSERT_NE(step, steps.end());
            const QString working = step->working.first().plainText();
            EXPECT_TRUE(working.endsWith(u"= "_s + result.value.plainText()) ||
                        working.contains(u"= "_s + result.value.plainText() + QChar(0x00A0)))
                << text(result.symbol.plainText()) << ": " << text(working);
        }
    }
}

// Where the section resists: the neutral axis inside it for the worked
// example (Pd = 700 kN on 5 ø16), past its diameter under 3 500 kN on 39
// ø16, where the report says the whole section is compressed.
TEST(ReportContent, TheBendingCheckSaysWhereTheNeutralAxisLies)
{
    struct Case {
        TypedTexts changes;
        bool wholeSectionCompressed;
    };
    const Case cases[] = {
        {{}, false},
        {{{Quantity::P, u"2500"_s}, {Quantity::M, u"0"_s}, {Quantity::Nf, u"30"_s}, {Quantity::Np, u"40"_s}}, true},
    };
    for (const Case &c : cases) {
        const ReportContent content = reportContent(prepared(c.changes), kComma);
        const auto bending = std::find_if(content.checks.begin(), content.checks.end(),
                                          [](const CheckRow &row) { return row.id == CheckId::Bending; });
        ASSERT_NE(bending, content.checks.end());
        QString working;
        for (const RichText &line : bending->working)
            working += line.plainText() + u'\n';
        EXPECT_TRUE(working.contains(u"linha neutra a x = "_s)) << text(working);
        EXPECT_EQ(working.contains(u"além do diâmetro: a seção inteira comprimida"_s), c.wholeSectionCompressed)
            << text(working);
    }
}

// The section is checked under the one pair of loads typed; the memória says
// that no other combination (a smaller compression, say) is checked.
TEST(ReportContent, TheDesignSaysOnlyTheTypedCombinationIsChecked)
{
    const QString notes = reportContent(prepared({}), kComma).structuralNotes.join(u'\n');
    EXPECT_TRUE(notes.contains(u"Uma combinação de ações: Pd = γf × P com Md = γf × |M|"_s)) << text(notes);
    EXPECT_TRUE(notes.contains(u"menor força normal com o mesmo momento"_s)) << text(notes);
}

} // namespace
} // namespace garno7
