// The report of a pile whose Nf and Np came from a boring log: the log's
// table with what each metre gives the pile, Nf and Np worked out with the
// numbers a reader redoes by hand, the profile and the capacity curve on
// their page, and the capacity table with the pile's own row.

#include "command/boring_log_file.h"
#include "fixtures.h"
#include "hand_check.h"
#include "report/calculation_report.h"
#include "report/log_plots.h"
#include "report/report_content.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// N: 3 4 5 6 8 10 12 14 16 18 20 22, from 1 to 12 m, water at 2 m.
const QByteArray &kLog = kClayLogSP01;

// The worked example (Be 40, De 1000, Hb 80) on the log, without Det (the
// block's top at the ground): head 0,8 m, tip 10,8 m.
PreparedCalculation onTheLog(const TypedTexts &changes = {})
{
    TypedTexts texts{{Quantity::Det, QString()}};
    texts.append(changes); // applied in order: a change of Det wins
    InMemoryFieldStore fields = workedExampleStore(kComma, texts);
    fields.setSite(PileSite{std::make_shared<const BoringLog>(std::get<BoringLog>(readBoringLog(kLog, u"x.csv"_s))),
                            std::nullopt});
    auto outcome = prepareCalculation(fields, kComma);
    if (const auto *failure = std::get_if<PreparationFailure>(&outcome))
        ADD_FAILURE() << failure->cause.toStdString();
    return std::get<PreparedCalculation>(outcome);
}

TEST(LogReport, NfAndNpWorkedWithTheNumbersAReaderRedoes)
{
    const ReportContent content = reportContent(onTheLog(), kComma);
    ASSERT_TRUE(content.boringLog);
    const LogReport &log = *content.boringLog;
    // By hand: 0,2 m of the metre at 1 m, nine whole metres, 0,8 m of the
    // metre at 11 m: (0,6 + 93 + 16)/10 = 10,96, down to 10,9.
    EXPECT_EQ(log.NfWorking.plainText().replace(QChar(0xA0), u' ').toStdString(),
              "Nf = (0,2 × 3 + 4 + 5 + 6 + 8 + 10 + 12 + 14 + 16 + 18 + 0,8 × 20)/10 = 10,96 → 10,9");
    EXPECT_EQ(log.NpWorking.plainText().replace(QChar(0xA0), u' ').toStdString(), "Np = (18 + 20 + 22)/3 = 20");
    EXPECT_TRUE(log.placement.startsWith(u"Cabeça da estaca a 0,8 m da boca do furo (Hb = 80 cm"_s))
        << log.placement.toStdString();
    ASSERT_EQ(log.metres.size(), 12);
    EXPECT_EQ(log.metres[0].use, u"fuste (0,2 m)"_s);
    EXPECT_EQ(log.metres[9].use, u"fuste; Np"_s);
    EXPECT_EQ(log.metres[10].use, u"fuste (0,8 m); ponta; Np"_s);
    EXPECT_EQ(log.metres[11].use, u"Np"_s);

    // The data table says where Nf and Np came from.
    EXPECT_EQ(content.inputs[indexOf(Quantity::Nf)].value, u"10,9 (sondagem SP-01, item 4.2)"_s);
    // The capacity table has the pile's own row, with the calculation's Pa.
    const auto pile =
        std::find_if(log.capacity.begin(), log.capacity.end(), [](const CapacityRow &row) { return row.isPile; });
    ASSERT_NE(pile, log.capacity.end());
    EXPECT_EQ(pile->length, u"10"_s);
    EXPECT_EQ(pile->Nf, u"10,9"_s);
    EXPECT_EQ(pile->Pa, u"294,2"_s);
    EXPECT_EQ(log.capacity.size(), 11); // whole metres from 1 to 11 m below a head at 0,8 m

    // With the block's top Det = 20 cm above the ground, the head is at its
    // underside, 80 − 20 = 60 cm: 0,4 m of the metre at 1 m, nine whole metres,
    // 0,6 m of the metre at 11 m: (1,2 + 93 + 12)/10 = 10,62, down to 10,6.
    const ReportContent withDet = reportContent(onTheLog({{Quantity::Det, u"20"_s}}), kComma);
    ASSERT_TRUE(withDet.boringLog);
    EXPECT_EQ(withDet.boringLog->NfWorking.plainText().replace(QChar(0xA0), u' ').toStdString(),
              "Nf = (0,4 × 3 + 4 + 5 + 6 + 8 + 10 + 12 + 14 + 16 + 18 + 0,6 × 20)/10 = 10,62 → 10,6");
    EXPECT_TRUE(withDet.boringLog->placement.startsWith(
        u"Cabeça da estaca a 0,6 m da boca do furo (o fundo do bloco: Hb − Det = 80 − 20 cm"_s))
        << withDet.boringLog->placement.toStdString();
}

QString tool(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        ADD_FAILURE() << name.toStdString() << " not found: install poppler-utils";
    return path;
}

TEST(LogReport, ThePagesHoldTheLogItsPlotsAndTheCapacity)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"memoria.pdf"_s);
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        ASSERT_GT(paintCalculationReport(writer, onTheLog(), exampleIdentification(), kComma,
                                         QDateTime(QDate(2025, 3, 5), QTime(14, 30))),
                  0);
    }
    QProcess text;
    text.start(tool(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
    text.waitForFinished(60000);
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
    const QString all = pages.join(u'\n');
    qsizetype at = 0;
    for (const QString &heading :
         {u"4. Capacidade de carga geotécnica"_s, u"4.1 Sondagem SP-01"_s, u"4.2 Nf e Np tirados da sondagem"_s,
          u"4.3 Capacidade ao longo da profundidade"_s, u"Figura 2"_s, u"4.4 Capacidade pelos três métodos"_s,
          u"4.5 Passos do cálculo"_s, u"5. Dimensionamento estrutural"_s}) {
        const qsizetype found = all.indexOf(heading, at);
        ASSERT_GE(found, 0) << heading.toStdString();
        at = found;
    }
    EXPECT_TRUE(all.contains(u"→ 10,9"_s));
    EXPECT_TRUE(all.contains(u"Impenetrável (imp): N = 50"_s));

    // The page with the figure shows each soil and the curve.
    int figurePage = 0;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].contains(u"Figura 2"_s))
            figurePage = i + 1;
    ASSERT_GT(figurePage, 0);
    const QString stem = dir.filePath(u"pagina"_s);
    QProcess render;
    render.start(tool(u"pdftoppm"_s),
                 {u"-r"_s, u"100"_s, u"-f"_s, QString::number(figurePage), u"-l"_s, QString::number(figurePage),
                  u"-aa"_s, u"no"_s, u"-aaVector"_s, u"no"_s, u"-png"_s, u"-singlefile"_s, pdf, stem});
    render.waitForFinished(60000);
    const QImage page = QImage(stem + u".png"_s).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    if (const QByteArray where = qgetenv("GARNO7_REPORT_PAGES"); !where.isEmpty())
        page.save(QString::fromLocal8Bit(where) + u"/pagina-sondagem.png"_s);
    int clay = 0, silt = 0, curve = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            clay += pixel == soilColour(SoilClass::Argila);
            silt += pixel == soilColour(SoilClass::ArgilaSiltosa);
            curve += pixel == curveColour();
        }
    EXPECT_GT(clay, 1000);
    EXPECT_GT(silt, 500);
    EXPECT_GT(curve, 100);
}

QString referencesOf(const ReportContent &content)
{
    QStringList lines;
    for (const RichText &reference : content.references)
        lines.append(reference.plainText());
    return lines.join(u'\n');
}

// The methods compared over the log are cited in the table of section 4.4;
// the references list each work that table names, and only with a log.
const char16_t *const kMethodReferences[] = {
    u"DÉCOURT, L.; QUARESMA, A. R. Capacidade de carga de estacas a partir de valores de SPT",
    u"DÉCOURT, L. Prediction of the bearing capacity of piles",
    u"DÉCOURT, L. Análise e projeto de fundações profundas",
    u"AOKI, N.; VELLOSO, D. A. An approximate method",
    u"CINTRA, J. C. A.; AOKI, N. Fundações por estacas",
};

TEST(LogReport, TheReferencesListTheMethodsWorkedOverTheLog)
{
    const QString references = referencesOf(reportContent(onTheLog(), kComma));
    for (const char16_t *reference : kMethodReferences)
        EXPECT_TRUE(references.contains(QString::fromUtf16(reference))) << references.toStdString();
    EXPECT_TRUE(references.contains(u"SKEMPTON, A. W."_s));
    // The bending check cites EN 1992-1-1 for its 0,9: every report lists it.
    EXPECT_TRUE(references.contains(u"EN 1992-1-1:2004: Eurocode 2"_s));
}

TEST(LogReport, APileWithoutALogHasNoneOfIt)
{
    const auto outcome = prepareCalculation(workedExampleStore(), kComma);
    const ReportContent content = reportContent(std::get<PreparedCalculation>(outcome), kComma);
    EXPECT_FALSE(content.boringLog);
    EXPECT_EQ(content.inputs[indexOf(Quantity::Nf)].value, u"10"_s);
    const QString references = referencesOf(content);
    for (const char16_t *reference : kMethodReferences)
        EXPECT_FALSE(references.contains(QString::fromUtf16(reference))) << references.toStdString();
    EXPECT_TRUE(references.contains(u"EN 1992-1-1:2004: Eurocode 2"_s));
}

// The worked sand of tests/calc/capacity_methods_test.cpp: twelve metres of
// sand, N = 30, the worked example's pile (Be 40) headed at the mouth, 8 m
// long under 560 kN. Pa by Skempton 603,71 kN, by Décourt-Quaresma 168π =
// 527,79 kN, by Aoki-Velloso 312π = 980,18 kN; the default criterion adopts
// Décourt-Quaresma's, and every line of each method redoes by hand.
TEST(LogReport, TheThreeMethodsSideBySideRedoByHand)
{
    QByteArray sand = "sondagem;SP-A\nnivel_agua;não encontrado\nprof;N;classe\n";
    for (int depth = 1; depth <= 12; ++depth)
        sand += QByteArray::number(depth) + ";30;areia\n";
    InMemoryFieldStore fields = workedExampleStore(
        kComma,
        {{Quantity::De, u"800"_s}, {Quantity::P, u"560"_s}, {Quantity::Fil, u"12,5"_s}, {Quantity::Hb, u"120"_s}});
    fields.setSite(
        PileSite{std::make_shared<const BoringLog>(std::get<BoringLog>(readBoringLog(sand, u"a.csv"_s))), 0.0});
    const PreparedCalculation prepared = std::get<PreparedCalculation>(prepareCalculation(fields, kComma));
    const ReportContent content = reportContent(prepared, kComma);
    ASSERT_TRUE(content.boringLog && content.boringLog->methods);
    const MethodReport &methods = *content.boringLog->methods;
    ASSERT_EQ(methods.rows.size(), 3);
    // Décourt-Quaresma: R_L = 96π, R_P = 240π, R = 336π; Aoki-Velloso: 224π, 400π, 624π.
    EXPECT_EQ(methods.rows[1].shaft, u"301,6"_s);
    EXPECT_EQ(methods.rows[1].tip, u"754"_s);
    EXPECT_EQ(methods.rows[1].allowable, u"527,8"_s);
    EXPECT_TRUE(methods.rows[1].adopted);
    EXPECT_FALSE(methods.rows[0].adopted);
    EXPECT_EQ(methods.rows[2].allowable, u"980,2"_s);
    EXPECT_EQ(methods.rows[0].allowable, u"603,7"_s);
    EXPECT_EQ(methods.adoption,
              u"Adotado na verificação Pa ≥ P: Décourt-Quaresma, pelo critério “O menor Pa dos três métodos”."_s);
    int steps = 0;
    for (const MethodWorking &method : methods.methods)
        for (const RichText &line : method.working)
            for (const QString &fault : test::handCheck(line.plainText(), kComma, &steps))
                ADD_FAILURE() << fault.toStdString() << " in " << line.plainText().toStdString();
    EXPECT_GE(steps, 15);
    ASSERT_EQ(methods.methods[1].metres.size(), 9); // the eight the shaft crosses and the one below the tip
    ASSERT_EQ(methods.methods[2].metres.size(), 8);
    EXPECT_EQ(methods.methods[2].metres[0].back(), u"70"_s); // 1,4 % × 1000 × 30 / 6
}

} // namespace
} // namespace garno7
