// The pieces the report is set from: numbers kept with their units, printed
// numbers, and the pile's figure inside its frame.

#include "hand_check.h"
#include "rendered_report.h"
#include "report/pile_figure.h"
#include "report/report_content.h"
#include "report/report_numbers.h"
#include "report/rich_text.h"
#include "report_piles.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace test;

TEST(RichText, NumbersStayWithTheirUnitsAndTermsStayWhole)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"20 mm", u"20\u00A0mm"},
        {u"0,4 % Ap", u"0,4\u00A0%\u00A0Ap"},
        {u"12 øl ≥ 5 × 11,03 − 2", u"12\u00A0øl ≥ 5 × 11,03 − 2"},
        {u"kN/cm² e Nl·Abar", u"kN/\u2060cm² e Nl·\u2060Abar"},
        {u"(Nd / fyd) = 1.120 kN", u"(Nd / fyd) = 1.120\u00A0kN"},
        {u"passo 28. O", u"passo 28. O"},
    };
    for (const auto &[text, kept] : cases)
        EXPECT_EQ(keptTogether(text), QString::fromUtf16(kept)) << std::string(QString::fromUtf16(text).toUtf8());

    // The report's own lines never part a number from its unit.
    const ReportContent content = reportContent(prepared(kFailingSeveral), kComma);
    static const QRegularExpression parted(u"\\d [a-zA-Z%²ø]"_s);
    for (const QList<ReportStep> *steps : {&content.geotechnicalSteps, &content.structuralSteps})
        for (const ReportStep &step : *steps)
            for (const RichText &line : step.working)
                EXPECT_FALSE(line.plainText().contains(parted)) << text(line.plainText());
    for (const CheckRow &check : content.checks)
        for (const RichText &line : check.working)
            EXPECT_FALSE(line.plainText().contains(parted)) << text(line.plainText());
}

// A symbol in a formula is set with its subscript, the digit of "M1d,mín"
// included, and an exponent "^(2/3)" raised; a word that is no symbol, or a
// number after a symbol, is left.
TEST(RichText, FormulasSetEachSymbolWithItsSubscript)
{
    const auto runsOf = [](const char16_t *formula) {
        QStringList runs;
        const RichText rich = formulaText(QString::fromUtf16(formula));
        for (const TextRun &run : rich.runs())
            runs.append((run.style & kSubscript ? u"_"_s : QString()) +
                        (run.style & kSuperscript ? u"^"_s : QString()) + run.text);
        return runs.join(u'|');
    };
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"M1d,mín = Pd × 2", u"M|_1d,mín| = P|_d| × 2"},
        {u"Md = máx(M1d,mín)", u"M|_d| = máx(M|_1d,mín|)"},
        {u"fck2/3", u"f|_ck|2/3"},
        {u"0,3 fck^(2/3).", u"0,3\u00A0f|_ck|^2/3|."},
        {u"cob + As,mín", u"cob + A|_s,mín"},
        {u"R = RL + RP", u"R = R|_L| + R|_P"},
    };
    for (const auto &[formula, runs] : cases)
        EXPECT_EQ(runsOf(formula).toStdString(), QString::fromUtf16(runs).toStdString());
}

TEST(ReportNumbers, RoundedToFourDigitsGroupedWithATrueMinus)
{
    struct Case {
        double value;
        int significant; // 0: every digit
        const char16_t *comma;
        const char16_t *point;
    };
    const Case cases[] = {
        {125663.706, 4, u"125.664", u"125,664"},
        {1256.64, 0, u"1.256,64", u"1,256.64"},
        {259.400655, 4, u"259,4", u"259.4"},
        {10.05312, 4, u"10,05", u"10.05"},
        {0.237780992, 4, u"0,2378", u"0.2378"},
        {0.74, 0, u"0,74", u"0.74"},
        {-3.25, 4, u"−3,25", u"−3.25"},
        {-0.0, 4, u"0", u"0"},
        {9.99996, 4, u"10", u"10"},
        {2.675, 3, u"2,68", u"2.68"}, // the half judged on 2.675, not on the double below it
        {0.001234567, 4, u"0,001235", u"0.001235"},
        {0.000123456, 4, u"1,235 × 10⁻⁴", u"1.235 × 10⁻⁴"},
        {1.5e-7, 0, u"1,5 × 10⁻⁷", u"1.5 × 10⁻⁷"},
        {26546218213.4, 4, u"26.546.218.213", u"26,546,218,213"},
        {999999999999999.4, 4, u"999.999.999.999.999", u"999,999,999,999,999"},
        {3.14159e18, 4, u"3,142 × 10¹⁸", u"3.142 × 10¹⁸"},
    };
    for (const Case &c : cases) {
        const PrintedNumber number =
            c.significant ? printedToSignificant(c.value, c.significant) : exactNumber(c.value);
        QString comma = numberText(number, kComma);
        QString point = numberText(number, kPoint);
        comma.replace(QChar(0x00A0), u' ');
        point.replace(QChar(0x00A0), u' ');
        EXPECT_EQ(comma, QString::fromUtf16(c.comma)) << c.value;
        EXPECT_EQ(point, QString::fromUtf16(c.point)) << c.value;
        // What is printed is what a reader reads back.
        EXPECT_NEAR(test::evaluatePrinted(comma, kComma).value_or(-1), number.value(), std::fabs(c.value) * 1e-15)
            << c.value;
    }
    // Halves away from zero at the decimal asked.
    EXPECT_EQ(numberText(printedToDecimals(94.25, 1), kComma), u"94,3"_s);
    EXPECT_EQ(numberText(printedToDecimals(-94.25, 1), kComma), u"−94,3"_s);
    EXPECT_EQ(numberText(printedToDecimals(0.04, 1), kComma), u"0"_s);
}

TEST(PileFigure, FillsTheTargetCentredAndPaintsNothingOutside)
{
    // A target twice as wide as tall: the drawing keeps its proportions in the middle.
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect target(50, 30, 900, 427);
    {
        QPainter painter(&image);
        paintPileFigure(painter, target);
    }
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!target.contains(x, y)) {
                ASSERT_EQ(pixel, QColor(Qt::white)) << x << "," << y;
                continue;
            }
            const bool drawingColumns = x >= target.center().x() - 210 && x <= target.center().x() + 210;
            if (!drawingColumns)
                ASSERT_EQ(pixel, QColor(Qt::black)) << x << "," << y;
            else if (pixel != QColor(Qt::black))
                ++coloured;
        }
    }
    EXPECT_GT(coloured, 5000);
}

} // namespace
} // namespace garno7
