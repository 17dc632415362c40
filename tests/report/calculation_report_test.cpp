#include "batch/pile_schedule.h"
#include "command/boring_log_file.h"
#include "command/quantity_text.h"
#include "command/verdict.h"
#include "fixtures.h"
#include "rendered_report.h"
#include "report/calculation_report.h"
#include "report/report_content.h"
#include "report_piles.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace test;

TEST(CalculationReport, EveryHeadingInOrderWithItsOpeningLine)
{
    // Each heading on a line of its own, and the first words after it.
    const std::pair<const char16_t *, const char16_t *> headings[] = {
        {u"Memória de cálculo — estaca escavada em argila", u"Estaca escavada (sem deslocamento)"},
        {u"Resumo das verificações", u"Veredito: "},
        {u"1. Dados", u"Dados digitados, com o texto exatamente como foi digitado:"},
        {u"2. Convenções numéricas", u"Dados e parâmetros fixos aparecem"},
        {u"3. Esquema da estaca e do bloco", u"Elevação"},
        {u"4. Capacidade de carga geotécnica", u"Método de Skempton para argilas"},
        {u"5. Dimensionamento estrutural", u"Valores de cálculo da ABNT NBR 6118:2023."},
        {u"6. Resultados", u"Os catorze resultados"},
        {u"7. Verificações", u"Cada verificação põe o que é pedido"},
        {u"7.1 Capacidade", u"Verificação"},
        {u"7.2 Armadura", u"Verificação"},
        {u"7.3 Detalhamento", u"Verificação"},
        {u"8. Resumo de materiais", u"Volume de concreto da estaca:"},
        {u"9. Constantes do método", u"A origem ou o significado de cada constante"},
        {u"10. Referências", u"ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6118:2023"},
    };
    for (const TypedTexts &changes : {TypedTexts{}, kPassing}) {
        const RenderedReport report(prepared(changes));
        ASSERT_GT(report.pages, 0);
        // Page headers and footers are not part of the text read.
        QStringList body;
        for (const QString &line : lines(report.read()))
            if (!line.isEmpty() && !line.startsWith(u"Obra:") && !line.startsWith(u"GARNO7 1.0.0 —"))
                body.append(line);
        qsizetype from = 0;
        for (const auto &[heading, opening] : headings) {
            const QString title = QString::fromUtf16(heading);
            const qsizetype at = body.indexOf(title, from);
            ASSERT_GE(at, 0) << "missing or out of order: " << text(title);
            ASSERT_LT(at + 1, body.size());
            EXPECT_TRUE(body[at + 1].startsWith(QString::fromUtf16(opening)))
                << text(title) << " is followed by " << text(body[at + 1]);
            from = at + 1;
        }
    }
}

TEST(CalculationReport, IdentificationInTheTitleBlockAndOnEveryPage)
{
    Identification identification;
    identification.obra = u"Edifício Jacarandá"_s;
    identification.cliente = u"Construtora Ipê Ltda."_s;
    identification.local = u"Rua das Flores, 120, Curitiba"_s;
    identification.estaca = u"E12"_s;
    identification.sondagem = u"SP-03"_s;
    identification.responsavel = u"Eng. Maria Souza"_s;
    identification.crea = u"PR-123456/D"_s;
    identification.art = u"1720250001234"_s;
    identification.revisao = u"R1"_s;
    identification.data = u"04/03/2025"_s;
    identification.descricao = u"Nova carga"_s;
    identification.verificado = u"Eng. João Lima"_s;
    identification.aprovado = u"Eng. Rui Alves"_s;
    identification.revisoes = {{u"R0"_s,
                                u"01/02/2025"_s,
                                u"Emissão inicial"_s,
                                u"Eng. Maria Souza"_s,
                                u"Eng. Pedro Reis"_s,
                                u"Eng. Rui Alves"_s,
                                {}}};
    const RenderedReport filled(prepared(kPassing), identification);
    const QStringList pages = filled.pageTexts();
    ASSERT_GT(pages.size(), 2);
    for (const IdentificationField &field : kIdentificationFields)
        EXPECT_TRUE(pages[0].contains(identification.*field.member)) << text(identification.*field.member);
    for (const QString &label : {u"Obra"_s, u"Cliente"_s, u"Local"_s, u"Estaca"_s, u"Sondagem de referência"_s,
                                 u"Responsável técnico"_s, u"CREA"_s, u"ART"_s})
        EXPECT_TRUE(pages[0].contains(label)) << text(label);
    // The revision table: the earlier revision, then this one, made from the fields.
    EXPECT_TRUE(lineWith(pages[0], u"Aprovado"_s)
                    .contains(QRegularExpression(u"Revisão +Data +Descrição +Elaborado +Verificado +Aprovado"_s)));
    const QString earlier = lineWith(pages[0], u"Emissão inicial"_s);
    const QString current = lineWith(pages[0], u"Nova carga"_s);
    EXPECT_TRUE(earlier.contains(QRegularExpression(u"R0 +01/02/2025 +Emissão inicial +Eng. Maria"_s)))
        << text(earlier);
    EXPECT_TRUE(current.contains(QRegularExpression(u"R1 +04/03/2025 +Nova carga +Eng. Maria"_s))) << text(current);
    EXPECT_LT(pages[0].indexOf(earlier), pages[0].indexOf(current));
    for (qsizetype page = 0; page + 1 < pages.size(); ++page)
        EXPECT_TRUE(lineWith(pages[page], u"Obra: Edifício Jacarandá"_s).contains(u"Estaca: E12"_s))
            << "page " << page + 1;

    // Blank fields are lines to fill in by hand, in the title block and the header.
    const RenderedReport blank(prepared());
    const QString firstPage = blank.pageTexts().first();
    static const QRegularExpression blankLine(u"_{20,}"_s);
    EXPECT_GE(firstPage.count(blankLine), 8);
    EXPECT_TRUE(firstPage.contains(QRegularExpression(u"Obra: _{10,}"_s)));
}

// Twelve metres of sand, N = 30, under the worked example's pile 8 m long
// headed at the mouth: Pa = 603,71 kN by Skempton, 168π = 527,79 kN by
// Décourt-Quaresma (tests/calc/capacity_methods_test.cpp), short of 560 kN.
std::optional<PileSite> sandSite()
{
    QByteArray sand = "sondagem;SP-A\nnivel_agua;não encontrado\nprof;N;classe\n";
    for (int depth = 1; depth <= 12; ++depth)
        sand += QByteArray::number(depth) + ";30;areia\n";
    return PileSite{std::make_shared<const BoringLog>(std::get<BoringLog>(readBoringLog(sand, u"a.csv"_s))), 0.0};
}

const TypedTexts kOnSand{
    {Quantity::De, u"800"_s}, {Quantity::P, u"560"_s}, {Quantity::Fil, u"12,5"_s}, {Quantity::Hb, u"120"_s}};

// One verdict, three renderings: the window's line, the spreadsheet's
// `verificacao` and the report's first page all say what the summary says.
// With a boring log the window's line says after it which method's Pa
// "Pa ≥ P" took, as its Pa field shows Skempton's.
TEST(CalculationReport, VerdictReadsTheSameInTheWindowTheScheduleAndPageOne)
{
    struct Case {
        const char *what;
        TypedTexts changes;
        QString verdict;
        QStringList failing; // rules the summary marks "não atende"
        std::optional<PileSite> site = std::nullopt;
        QString adopted = {}; // what the window's line says of Pa,adot
    };
    const Case cases[] = {
        // Décourt-Quaresma's shaft, RL = 301,59 kN, also leaves the tip more than a fifth of P.
        {"on a log",
         kOnSand,
         u"não atende: Pa ≥ P não atendida: 527,79 kN < 560 kN | P ≤ 1,25 Pf não atendida: 560 kN > 376,99 kN"_s,
         {u"Pa ≥ P"_s, u"P ≤ 1,25 Pf"_s},
         sandSite(),
         u"Pa ≥ P usa Pa,adot (Décourt-Quaresma) = 527,79 kN, pelo critério “O menor Pa dos três métodos”"_s},
        {"worked example",
         {},
         u"não atende: Pa ≥ P não atendida: 259,4 kN < 500 kN | Hb ≥ Deb + lb + cob não atendida: 80 cm < 113,31 cm | "
         "Nl ≥ 6 não atendida: 5 < 6"_s,
         {u"Pa ≥ P"_s, u"Hb ≥ Deb + lb + cob"_s, u"Nl ≥ 6"_s}},
        {"passing", kPassing, u"atende"_s, {}},
        {"several failing",
         kFailingSeveral,
         u"não atende: Pa ≥ P não atendida: 259,4 kN < 500 kN | Hb ≥ Deb + lb + cob não atendida: 80 cm < 168,61 cm | "
         "Nl ≥ 6 não atendida: 3 < 6 | øt ≥ øl/4 não atendida: 5 mm < 6,25 mm"_s,
         {u"Pa ≥ P"_s, u"Hb ≥ Deb + lb + cob"_s, u"Nl ≥ 6"_s, u"øt ≥ øl/4"_s}},
        {"block not given",
         {{Quantity::P, u"250"_s}, {Quantity::Fil, u"10"_s}, {Quantity::Hb, QString()}},
         u"atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Hb não informado"_s,
         {}},
    };
    for (const Case &c : cases) {
        InMemoryFieldStore fields = workedExampleStore(kComma, c.changes);
        fields.setSite(c.site);
        const PreparedCalculation calculation = std::get<PreparedCalculation>(prepareCalculation(fields, kComma));
        EXPECT_EQ(verdictText(calculation, kComma), c.verdict)
            << c.what << ": " << text(verdictText(calculation, kComma));

        QString line = c.verdict;
        line[0] = line[0].toUpper();
        if (!c.adopted.isEmpty())
            line += u". "_s + c.adopted;
        if (!c.failing.isEmpty())
            line += u". Ctrl+I: memória de cálculo."_s;
        EXPECT_EQ(verdictLine(calculation, kComma), line) << c.what << ": " << text(verdictLine(calculation, kComma));

        const ScheduleRow row = calculateFields(fields, kComma);
        EXPECT_EQ(QString::fromUtf8(row.verification), c.verdict) << c.what;

        const RenderedReport report(calculation);
        const QString firstPage = report.pageTexts().first();
        QString joined = firstPage;
        joined.replace(QRegularExpression(u"\\s*\\n\\s*"_s), u" "_s);
        const qsizetype colon = c.verdict.indexOf(u": "_s);
        const QString headline = colon < 0 ? c.verdict : c.verdict.first(colon);
        EXPECT_TRUE(joined.contains(u"Veredito: "_s + headline)) << c.what << ": " << text(firstPage);
        if (colon >= 0) {
            for (const QString &item : c.verdict.sliced(colon + 2).split(u" | "_s))
                EXPECT_TRUE(joined.contains(item)) << c.what << ": " << text(item);
        }
        int marked = 0;
        for (const QString &pageLine : firstPage.split(u'\n'))
            if (pageLine.endsWith(u"não atende"_s))
                ++marked;
        EXPECT_EQ(marked, c.failing.size()) << c.what;
        for (const QString &rule : c.failing)
            EXPECT_TRUE(lineWith(firstPage, u"  "_s + rule + u"  "_s).endsWith(u"não atende"_s))
                << c.what << ": " << text(rule);
    }
}

TEST(CalculationReport, WorkedExampleNumbersAsAReaderRedoesThem)
{
    const RenderedReport report(prepared());
    const QString layout = report.read();
    for (const QString &expected : {
             u"Af = 3,1416 × 40 × 1.000 = 125.664 cm²"_s,
             // 4 digits of Ap would give 94,26: Ap is printed whole.
             u"Pp = 1.256,64 × 9 × 0,74 × 112,62 / 10.000 = 94,25 kN"_s,
             u"Pa = (424,55 + 94,25) / 2 = 259,4 kN"_s,
             // 10,053: 100 × 10,05 / 1.256,64 = 0,7998 would not read 0,8 % of Ap.
             u"As = máx(5,941; 10,053) = 10,053 cm²"_s,
             u"Nl = ⌈10,053 / 2,0106⌉ = ⌈5⌉ = 5"_s,
             u"lb = inteiro(16 × 434,78 / 40 / 1,769) = inteiro(98,311) = 98 cm"_s,
             u"Pa = 259,4 kN < P = 500 kN"_s,
             u"Hb = 80 cm < Deb + lb + cob = 113,3 cm"_s,
             u"Volume de concreto da estaca: 1,257 m³."_s,
             u"Emitida em 05/03/2025 14:30"_s,
             u"GARNO7 1.0.0"_s,
             u"Skempton"_s,
             u"NAVFAC DM-7"_s,
             u"ABNT NBR 6122:2022"_s,
         })
        EXPECT_TRUE(layout.contains(expected)) << text(expected);
    // Pa reads 259,4 in the results as in its step.
    EXPECT_TRUE(layout.contains(QRegularExpression(u"Pa\\s+Carga admissível\\s+259,4\\s+kN\\s+8"_s)));
    EXPECT_TRUE(layout.contains(u"Página 1 de %1"_s.arg(report.pages)));
    EXPECT_TRUE(layout.contains(u"Página %1 de %1"_s.arg(report.pages)));
    EXPECT_EQ(layout.count(u'\f'), report.pages);
}

TEST(CalculationReport, NoExponentLettersNoStrayFragments)
{
    for (const TypedTexts &changes : {TypedTexts{}, kLarge, TypedTexts{{Quantity::M, u"0,0000004"_s}}}) {
        const RenderedReport report(prepared(changes));
        const QString layout = report.read();
        static const QRegularExpression exponentLetter(u"\\d[eE][+\\-−]?\\d"_s);
        const QRegularExpressionMatch exponent = exponentLetter.match(layout);
        EXPECT_FALSE(exponent.hasMatch()) << text(lineWith(layout, exponent.captured(0)));
        static const QRegularExpression fragment(u"(?<![Ff])igura|garno7-"_s);
        EXPECT_FALSE(layout.contains(fragment)) << text(lineWith(layout, u"igura"_s));
    }
    // Past a million the digits are grouped; past 10^15 a power of ten is written out.
    const QString large = RenderedReport(prepared(kLarge)).read();
    const ReportContent content = reportContent(prepared(kLarge), kComma);
    EXPECT_EQ(content.geotechnicalSteps[0].working.first().plainText().replace(QChar(0x00A0), u' '),
              u"Af = 3,1416 × 1.000.000 × 600.000 = 1.884.960.000.000 cm²"_s);
    EXPECT_TRUE(content.geotechnicalSteps[4]
                    .working.first()
                    .plainText()
                    .replace(QChar(0x00A0), u' ')
                    .contains(QRegularExpression(u"= 6,3[0-9]+ × 10¹⁵ kN$"_s)))
        << text(content.geotechnicalSteps[4].working.first().plainText());
}

TEST(CalculationReport, ChecksShowTheirNumbersAndTheDesignChecksVerdict)
{
    struct Case {
        const char *what;
        TypedTexts changes;
        QString comparison;
        QString status;
    };
    const Case cases[] = {
        // Deb + lb + cob takes lb before rounding: 10 + 98,311 + 5 = 113,311 > 113.
        {"block just short",
         {{Quantity::P, u"200"_s}, {Quantity::Hb, u"113"_s}},
         u"Hb = 113 cm < Deb + lb + cob = 113,3 cm"_s,
         u"não atende"_s},
        {"block high enough",
         {{Quantity::Hb, u"1,3e2"_s}, {Quantity::Deb, u" 12,5 "_s}},
         u"Hb = 130 cm ≥ Deb + lb + cob = 115,8 cm"_s,
         u"atende"_s},
        {"block height not a number", {{Quantity::Hb, u"oitenta"_s}}, u"Hb não informado."_s, u"não informado"_s},
        {"embedment blank", {{Quantity::Deb, QString()}}, u"Deb não informado."_s, u"não informado"_s},
        // A pile of 270 cm: 228 bars a chord of 3,5466 cm apart leave 19,47 mm
        // between them, where the rounded spacing sl = 4 cm would leave 24 mm.
        {"clear spacing on the chord",
         {{Quantity::Be, u"270"_s}, {Quantity::Bb, u"300"_s}},
         u"slivre = 19,47 mm < 20 mm"_s,
         u"não atende"_s},
        // The spacing is taken within 12 øl = 9,6 cm: ⌊9,6⌋ = 9 cm.
        {"thin bars", {{Quantity::Fil, u"8"_s}}, u"st = 9 cm ≤ 12 øl = 9,6 cm"_s, u"atende"_s},
    };
    for (const Case &c : cases) {
        const RenderedReport report(prepared(c.changes));
        const QString layout = report.read();
        const QString line = lineWith(layout, c.comparison.left(12));
        EXPECT_TRUE(layout.contains(c.comparison)) << c.what << ": " << text(line);
        // The rule's row carries the status on its first line.
        const ReportContent content = reportContent(prepared(c.changes), kComma);
        const auto row = std::find_if(content.checks.begin(), content.checks.end(), [&](const CheckRow &check) {
            for (const RichText &working : check.working)
                if (working.plainText().replace(QChar(0x00A0), u' ').contains(c.comparison))
                    return true;
            return false;
        });
        ASSERT_NE(row, content.checks.end()) << c.what;
        EXPECT_EQ(row->statusText, c.status) << c.what;
    }
}

TEST(CalculationReport, TableRunningOnToANewPageRepeatsItsHeader)
{
    // A long typed text in the data table pushes it past the page.
    QString longText;
    for (int i = 0; i < 120; ++i)
        longText += u"palavra%1 "_s.arg(i);
    const RenderedReport report(prepared({{Quantity::Bb, longText}}));
    const QStringList pages = report.pageTexts();
    bool continued = false;
    for (const QString &page : pages) {
        const QStringList pageLines = lines(page);
        const qsizetype at = pageLines.indexOf(u"1. Dados (continuação)"_s);
        if (at < 0)
            continue;
        continued = true;
        ASSERT_LT(at + 1, pageLines.size());
        EXPECT_TRUE(pageLines[at + 1].startsWith(u"Símbolo"_s)) << text(pageLines[at + 1]);
        EXPECT_TRUE(pageLines[at + 1].endsWith(u"Texto digitado"_s)) << text(pageLines[at + 1]);
    }
    EXPECT_TRUE(continued) << text(pages.join(u"\f"_s));
}

// Typed texts are the user's words, never markup: one that looks like markup
// is printed as typed and moves nothing.
TEST(CalculationReport, TypedTextsStayText)
{
    const QString markup = u"<a name=\"garno7-figura\">figura</a> & <b>x</b>"_s;
    const RenderedReport plain(prepared());
    const RenderedReport typed(prepared({{Quantity::Bb, markup}, {Quantity::Hb, u"figura"_s}}));
    const QString layout = typed.read();

    EXPECT_TRUE(lineWith(layout, u"Lado do bloco"_s).contains(u"<a"_s));
    EXPECT_TRUE(layout.contains(u"figura</a> &"_s) || layout.contains(u"figura\">figura</a>"_s));
    EXPECT_TRUE(layout.contains(u"<b>x</b>"_s));
    EXPECT_EQ(typed.pages, plain.pages);
    // The figure stays on the page it had, its words with it.
    const QStringList pages = typed.pageTexts();
    const QStringList plainPages = plain.pageTexts();
    ASSERT_EQ(pages.size(), plainPages.size());
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_EQ(pages[page].contains(u"Elevação"_s), plainPages[page].contains(u"Elevação"_s)) << "page " << page + 1;
}

// The page's frame: 20 mm left, 15 mm right, 12 mm top and bottom.
QRectF pageFrame(QSizeF page, double unitsPerMm)
{
    return QRectF(QPointF(20 * unitsPerMm, 12 * unitsPerMm),
                  QPointF(page.width() - 15 * unitsPerMm, page.height() - 12 * unitsPerMm));
}

TEST(CalculationReport, EverythingInsideThePageFrame)
{
    for (const TypedTexts &changes : {TypedTexts{}, kLarge, kFailingSeveral}) {
        const RenderedReport report(prepared(changes));
        QSizeF page;
        const QList<Word> all = words(report, &page);
        ASSERT_GT(all.size(), 500);
        const QRectF frame = pageFrame(page, 72 / 25.4).adjusted(-0.5, -0.5, 0.5, 0.5);
        for (const Word &word : all)
            EXPECT_TRUE(frame.contains(word.box)) << "page " << word.page << ": " << text(word.text);

        // No ink outside the frame either: no table or rule runs off the page.
        constexpr int kDotsPerInch = 50;
        for (int number = 1; number <= report.pages; ++number) {
            const QImage image = report.image(number, kDotsPerInch);
            ASSERT_FALSE(image.isNull());
            const QRectF inked = pageFrame(image.size(), kDotsPerInch / 25.4).adjusted(-1, -1, 1, 1);
            int outside = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255) && !inked.contains(x, y))
                        ++outside;
            EXPECT_EQ(outside, 0) << "page " << number;
        }
    }
}

// A batch run paints reports from worker threads, each on its own device:
// together they give what one gives alone.
TEST(CalculationReport, ReportsPaintedTogetherFromThreadsReadAsOnePaintedAlone)
{
    const PreparedCalculation calculations[] = {prepared(), prepared(kFailingSeveral), prepared(kPassing), prepared()};
    QTemporaryDir dir;
    auto paint = [&](int index, const QString &name) {
        QPdfWriter writer(dir.filePath(name));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        return paintCalculationReport(writer, calculations[index], {}, kComma, kIssuedAt);
    };
    std::array<int, 4> pages{};
    {
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&, i] { pages[i] = paint(i, u"thread%1.pdf"_s.arg(i)); });
        for (std::thread &thread : threads)
            thread.join();
    }
    for (int i = 0; i < 4; ++i) {
        const int alone = paint(i, u"alone%1.pdf"_s.arg(i));
        EXPECT_EQ(pages[i], alone) << i;
        EXPECT_EQ(runTool(u"pdftotext"_s, {u"-layout"_s, dir.filePath(u"thread%1.pdf"_s.arg(i)), u"-"_s}),
                  runTool(u"pdftotext"_s, {u"-layout"_s, dir.filePath(u"alone%1.pdf"_s.arg(i)), u"-"_s}))
            << i;
    }
}

TEST(CalculationReport, NothingOverlapsTheFigure)
{
    const RenderedReport report(prepared());
    QSizeF pageSize;
    const QList<Word> all = words(report, &pageSize);
    int figurePage = 0;
    for (const Word &word : all)
        if (word.text == u"Elevação")
            figurePage = word.page;
    ASSERT_GT(figurePage, 0);

    // The figure's frame is the only thing drawn in its grey.
    constexpr int kDotsPerInch = 100;
    const QImage image = report.image(figurePage, kDotsPerInch);
    QRect frame;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kFigureFrameColour.rgb())
                frame |= QRect(x, y, 1, 1);
    ASSERT_TRUE(frame.isValid());
    const double pointsPerDot = 72.0 / kDotsPerInch;
    const QRectF figure(frame.left() * pointsPerDot, frame.top() * pointsPerDot, frame.width() * pointsPerDot,
                        frame.height() * pointsPerDot);
    EXPECT_GT(figure.width(), pageSize.width() * 0.6);

    QList<Word> inside;
    for (const Word &word : all) {
        if (word.page != figurePage || !word.box.intersects(figure))
            continue;
        EXPECT_TRUE(figure.contains(word.box)) << "across the figure's frame: " << text(word.text);
        inside.append(word);
    }
    EXPECT_GE(inside.size(), 20);
    for (qsizetype i = 0; i < inside.size(); ++i)
        for (qsizetype j = i + 1; j < inside.size(); ++j)
            EXPECT_FALSE(inside[i].box.adjusted(0.3, 0.3, -0.3, -0.3).intersects(inside[j].box))
                << text(inside[i].text) << " over " << text(inside[j].text);
    // The drawing's labels: dimensions as given, the ground level, the section.
    QString labels;
    for (const Word &word : inside)
        labels += word.text + u' ';
    for (const QString &expected : {u"1000 cm"_s, u"80 cm"_s, u"N.T."_s, u"5 ø16 — estribos ø5 c/19"_s, u"cob = 5 cm"_s,
                                    u"(fora de escala)"_s, u"Seção transversal — 1:20"_s})
        EXPECT_TRUE(labels.contains(expected)) << text(expected) << " in " << text(labels);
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
