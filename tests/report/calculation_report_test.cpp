#include "fixtures.h"
#include "report/calculation_report.h"
#include "report/pile_figure.h"
#include "report/report_content.h"
#include "report/report_numbers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QDateTime kIssuedAt{QDate(2025, 3, 5), QTime(14, 30)};

PreparedCalculation workedExample(const TypedTexts &changes = {}, const QLocale &locale = kComma)
{
    auto prepared = prepareCalculation(workedExampleStore(locale, changes), locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&prepared))
        ADD_FAILURE() << failure->cause.toStdString();
    return std::get<PreparedCalculation>(prepared);
}

std::string text(const QString &value)
{
    return value.toStdString();
}

// The report of `prepared` as a PDF, read back by pdftotext with the given
// options ("-layout", "-bbox"). Pages are separated by form feeds.
class RenderedReport {
public:
    explicit RenderedReport(const PreparedCalculation &prepared)
    {
        QPdfWriter writer(path());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        pages = paintCalculationReport(writer, prepared, {}, kComma, kIssuedAt);
    }

    QString path() const { return dir.filePath(u"memoria.pdf"_s); }

    QString read(const QString &option) const
    {
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        if (pdftotext.isEmpty()) {
            ADD_FAILURE() << "pdftotext not found: install poppler-utils (tools/install-deps.sh --tests)";
            return {};
        }
        QProcess process;
        process.start(pdftotext, {option, path(), u"-"_s});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir dir;
    int pages = 0;
};

// The line of the layout text that holds `needle`, or nothing.
QString lineWith(const QString &layoutText, const QString &needle)
{
    for (const QString &line : layoutText.split(u'\n'))
        if (line.contains(needle))
            return line;
    return {};
}

TEST(CalculationReport, WorkedExampleShowsEveryStageWithItsNumbersAndVerdicts)
{
    const RenderedReport report(workedExample());
    ASSERT_GT(report.pages, 0);
    const QString layout = report.read(u"-layout"_s);

    for (const QString &expected : {
             u"Memória de cálculo — estaca escavada em argila"_s,
             u"Engenheiro responsável"_s,
             u"Emitida em 05/03/2025 14:30"_s,
             u"GARNO7 1.0.0"_s,
             u"Af = 3,1416 × 40 × 1000"_s,
             u"ω = 0,74"_s,
             u"Pa = (424,6 + 94,25) / 2"_s,
             u"Pa = 259,4 kN"_s,
             u"Nd = 1120 kN"_s,
             u"As,calc = 5,941 ≤ As,mín = 10,05: governa As,mín"_s,
             u"As = 10,05 cm²"_s,
             u"Nl = inteiro(10,05 / 2,011) = inteiro(5)"_s,
             u"fbd = 1,769 MPa"_s,
             u"lb = 98 cm"_s,
             u"Skempton"_s,
             u"NAVFAC DM-7"_s,
             u"NBR 6122"_s,
         })
        EXPECT_TRUE(layout.contains(expected)) << text(expected);

    // The results table shows the window's texts: the typed 1,4 and As as "10,05".
    EXPECT_TRUE(lineWith(layout, u"Coeficiente de majoração das ações"_s).contains(u"1,4"_s));
    for (const QString &row :
         {u"Pa\\s+Carga admissível\\s+259\\s+kN"_s, u"As\\s+Área da armadura longitudinal\\s+10,05\\s+cm²"_s,
          u"lb\\s+Comprimento de ancoragem das barras no bloco\\s+98\\s+cm"_s})
        EXPECT_TRUE(layout.contains(QRegularExpression(row))) << text(row);

    EXPECT_TRUE(lineWith(layout, u"Pa = 259,4 kN < P = 500 kN"_s).contains(u"não atende"_s));
    EXPECT_TRUE(lineWith(layout, u"Hb = 80 cm < Deb + lb + cob"_s).contains(u"não atende"_s));
    EXPECT_TRUE(lineWith(layout, u"Nl = 5 < 6"_s).contains(u"não atende"_s));

    EXPECT_TRUE(layout.contains(u"Página 1 de %1"_s.arg(report.pages)));
    EXPECT_TRUE(layout.contains(u"Página %1 de %1"_s.arg(report.pages)));
    EXPECT_EQ(layout.count(u'\f'), report.pages);
}

// Typed texts are the user's words, never markup: one that looks like the
// report's own markup is printed as typed and moves nothing.
TEST(CalculationReport, TypedTextsStayText)
{
    const QString markup = u"<a name=\"garno7-figura\">figura</a> & <b>x</b>"_s;
    const RenderedReport plain(workedExample());
    const RenderedReport typed(workedExample({{Quantity::Bb, markup}, {Quantity::Hb, u"figura"_s}}));
    const QString layout = typed.read(u"-layout"_s);

    // The cell wraps the long text; its start and its end are both printed as typed.
    EXPECT_TRUE(lineWith(layout, u"Lado do bloco"_s).contains(u"<a name=\"garno7-"_s));
    EXPECT_TRUE(layout.contains(u"figura\">figura</a> &"_s));
    EXPECT_TRUE(layout.contains(u"<b>x</b>"_s));
    EXPECT_EQ(typed.pages, plain.pages);
    // The figure stays on the page it had, its words with it.
    const QStringList pages = layout.split(u'\f');
    const QStringList plainPages = plain.read(u"-layout"_s).split(u'\f');
    ASSERT_EQ(pages.size(), plainPages.size());
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_EQ(pages[page].contains(u"Elevação"_s), plainPages[page].contains(u"Elevação"_s)) << "page " << page + 1;
}

TEST(CalculationReport, PageCountIsStableAndAllTextLiesWithinThePage)
{
    const RenderedReport first(workedExample());
    const RenderedReport second(workedExample({{Quantity::Hb, u"bloco alto"_s}}));
    EXPECT_EQ(first.pages, second.pages);

    const QString boxes = first.read(u"-bbox"_s);
    static const QRegularExpression pageTag(u"<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"_s);
    static const QRegularExpression wordTag(u"<word xMin=\"([\\d.-]+)\" yMin=\"([\\d.-]+)\" "
                                            "xMax=\"([\\d.-]+)\" yMax=\"([\\d.-]+)\">([^<]*)</word>"_s);
    const QRegularExpressionMatch page = pageTag.match(boxes);
    ASSERT_TRUE(page.hasMatch());
    const QRectF paper(0, 0, page.captured(1).toDouble(), page.captured(2).toDouble());
    // Nothing closer to the edge than 10 mm, which every printer can print.
    const double tenMillimetres = 72 / 25.4 * 10;
    const QRectF printable = paper.adjusted(tenMillimetres, tenMillimetres, -tenMillimetres, -tenMillimetres);

    int words = 0;
    for (const QRegularExpressionMatch &word : wordTag.globalMatch(boxes)) {
        ++words;
        const QRectF box(QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()),
                         QPointF(word.captured(3).toDouble(), word.captured(4).toDouble()));
        EXPECT_TRUE(printable.contains(box)) << text(word.captured(5));
    }
    EXPECT_GT(words, 500);
}

TEST(DesignChecks, CompareTheNumbersAndSayWhetherTheyMeet)
{
    struct Case {
        TypedTexts changes;
        CheckVerdict pa;
        CheckVerdict height;
        QString comparison; // of the second check
    };
    const Case cases[] = {
        {{}, CheckVerdict::Fails, CheckVerdict::Fails, u"Hb = 80 cm < Deb + lb + cob = 10 + 98 + 5 = 113 cm"_s},
        {{{Quantity::P, u"200"_s}, {Quantity::Hb, u"113"_s}},
         CheckVerdict::Meets,
         CheckVerdict::Meets,
         u"Hb = 113 cm ≥ Deb + lb + cob = 10 + 98 + 5 = 113 cm"_s},
        {{{Quantity::Hb, u"1,3e2"_s}, {Quantity::Deb, u" 12,5 "_s}},
         CheckVerdict::Fails,
         CheckVerdict::Meets,
         u"Hb = 130 cm ≥ Deb + lb + cob = 12,5 + 98 + 5 = 115,5 cm"_s},
        {{{Quantity::Hb, u"oitenta"_s}},
         CheckVerdict::Fails,
         CheckVerdict::NotChecked,
         u"Hb = “oitenta”, Deb = “10”"_s},
        {{{Quantity::Deb, QString()}}, CheckVerdict::Fails, CheckVerdict::NotChecked, u"Hb = “80”, Deb = “”"_s},
    };
    for (const Case &c : cases) {
        const QList<ReportCheck> checks = designChecks(workedExample(c.changes), kComma);
        ASSERT_EQ(checks.size(), 2);
        EXPECT_EQ(checks[0].verdict, c.pa) << text(checks[0].comparison);
        EXPECT_EQ(checks[0].verdictText, c.pa == CheckVerdict::Meets ? u"atende"_s : u"não atende"_s);
        EXPECT_EQ(checks[1].verdict, c.height) << text(checks[1].comparison);
        EXPECT_EQ(checks[1].comparison, c.comparison);
        if (c.height == CheckVerdict::NotChecked) {
            EXPECT_EQ(checks[1].verdictText, u"não verificado: Hb ou Deb não numérico"_s);
        }
    }
    EXPECT_EQ(designChecks(workedExample({{Quantity::P, u"200"_s}}), kComma)[0].comparison,
              u"Pa = 259,4 kN ≥ P = 200 kN"_s);
}

TEST(DetailingChecks, WarnOnlyWhereTheWorkedExampleBreaksALimit)
{
    const QList<ReportCheck> worked = detailingChecks(workedExample(), kComma);
    ASSERT_EQ(worked.size(), 10);
    for (const ReportCheck &check : worked) {
        const bool tooFewBars = check.requirement.contains(u"6 barras"_s);
        EXPECT_EQ(check.verdict, tooFewBars ? CheckVerdict::Fails : CheckVerdict::Meets)
            << text(check.requirement + u": "_s + check.comparison);
    }

    // Thin bars: st = 10, øt 5 > 8/4; but øl < 10 mm and Nl = 20 bars of 0,5 cm² crowd the circle.
    const QList<ReportCheck> thin = detailingChecks(workedExample({{Quantity::Fil, u"8"_s}}), kComma);
    QStringList failing;
    for (const ReportCheck &check : thin)
        if (check.verdict == CheckVerdict::Fails)
            failing.append(check.requirement);
    EXPECT_EQ(failing, QStringList{u"Diâmetro das barras longitudinais: øl ≥ 10 mm"_s});
}

TEST(CalculationSteps, ShowTheLocaleSeparatorInConstantsAndNumbersAlike)
{
    const QList<ReportStep> comma = geotechnicalSteps(workedExample(), kComma);
    ASSERT_EQ(comma.size(), 8);
    EXPECT_EQ(comma[4].formula, u"Pf = Af × 0,45 × cf / 10000"_s);
    EXPECT_EQ(comma[4].substitution, u"Pf = 125664 × 0,45 × 75,08 / 10000"_s);

    const QList<ReportStep> point = structuralSteps(workedExample({{Quantity::Gamaf, u"1.4"_s}}, kPoint), kPoint);
    ASSERT_EQ(point.size(), 20);
    EXPECT_EQ(point.first().number, 9);
    EXPECT_EQ(point.last().number, 28);
    EXPECT_EQ(point[0].substitution, u"Pd = 1.4 × 500"_s);
    EXPECT_EQ(point[11].formula, u"C = 6.2832 × r"_s);
    EXPECT_EQ(point[11].result, u"C = 86.08 cm"_s);

    // Under very large loads the calculated steel governs.
    const QList<ReportStep> heavy =
        structuralSteps(workedExample({{Quantity::P, u"40000"_s}, {Quantity::M, u"0"_s}}), kComma);
    EXPECT_EQ(heavy[7].substitution, u"As,calc = 1526 > As,mín = 10,05: governa As,calc"_s);
}

TEST(FormatQuantity, KeepsFourSignificantDigitsAndTheWholeDigits)
{
    const std::pair<double, const char16_t *> cases[] = {
        {125663.706, u"125664"},
        {1256.64, u"1257"},
        {259.400655, u"259,4"},
        {10.05312, u"10,05"},
        {0.237780992, u"0,2378"},
        {0.74, u"0,74"},
        {6, u"6"},
        {-3.25, u"-3,25"},
        {-0.0, u"0"},
        {0.000123456, u"0,0001235"},
        {1.5e-7, u"1,5E-07"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(formatQuantity(value, kComma), QString::fromUtf16(expected)) << value;
    EXPECT_EQ(formatQuantity(1234.5678, kPoint), u"1235"_s);
    EXPECT_EQ(formatQuantity(2.0106, kPoint), u"2.011"_s);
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

int main(int argc, char **argv)
{
    // The report needs fonts, never a screen; listing the tests runs here too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
