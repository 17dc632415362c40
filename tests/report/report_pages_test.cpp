// The pages as a checking engineer and a city office see them, read from
// page images and the words' places: the running header keeps the pile's
// name whole, the signature block stays on one page with the CREA as typed,
// a failing pile is marked on every page and has no signature line, and a
// pile of 97 bars has its count written where its bars would merge.

#include "fixtures.h"
#include "rendered_report.h"
#include "report/pile_figure.h"
#include "report/report_style.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace test;

PreparedCalculation preparedPile(const TypedTexts &changes)
{
    auto outcome = prepareCalculation(workedExampleStore(kComma, changes), kComma);
    if (const auto *failure = std::get_if<PreparationFailure>(&outcome))
        ADD_FAILURE() << failure->cause.toStdString();
    return std::get<PreparedCalculation>(outcome);
}

// The worked example with P = 250 kN and ø10 bars meets every check.
const TypedTexts kPassing{{Quantity::P, u"250"_s}, {Quantity::Fil, u"10"_s}};

Identification longIdentification()
{
    Identification identification = exampleIdentification();
    identification.obra = u"Edifício Residencial Jardim das Acácias — Torre Norte, Bloco C, segunda etapa da obra"_s;
    identification.cliente = u"Construtora e Incorporadora Exemplo de Grande Porte do Brasil Ltda."_s;
    identification.estaca = u"E1-PILAR-CENTRAL-EIXO-B4"_s;
    identification.crea = u"CREA-BA 0512345678/D"_s;
    identification.revisao = u"R3 — revisão geral das cargas"_s;
    return identification;
}

// The words above the header's rule: the top margin and the header's line.
QList<Word> headerWords(const QList<Word> &all, int page, QSizeF pageSize)
{
    constexpr double kPointsPerMm = 72 / 25.4;
    QList<Word> header;
    for (const Word &word : all)
        if (word.page == page && word.box.bottom() < (kMarginTopMm + 6) * kPointsPerMm &&
            word.box.right() <= pageSize.width())
            header.append(word);
    return header;
}

// The share of the band under the header that is painted in the failing
// red, on a page image.
double markedShare(const QImage &image, int dotsPerInch)
{
    const double dotsPerMm = dotsPerInch / 25.4;
    const int top = static_cast<int>((kMarginTopMm + kHeaderHeightMm + 1) * dotsPerMm);
    const int bottom = static_cast<int>((kMarginTopMm + kHeaderHeightMm + kMarkHeightMm - 1) * dotsPerMm);
    const int left = static_cast<int>(kMarginLeftMm * dotsPerMm);
    const int right = image.width() - static_cast<int>(kMarginRightMm * dotsPerMm);
    int red = 0;
    int all = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x, ++all)
            red += image.pixel(x, y) == kFailsColour.rgb();
    return all ? double(red) / all : 0;
}

// The longest run of dark pixels on one row between `top` and `bottom`, in
// mm, as an eye reads a line: gaps up to 0,3 mm between its strokes bridged.
double longestRuleMm(const QImage &image, int dotsPerInch, int top, int bottom)
{
    const int bridged = std::max(1, static_cast<int>(0.3 * dotsPerInch / 25.4));
    int longest = 0;
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y) {
        int start = -1;
        int lastDark = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            if (start < 0 || x - lastDark > bridged + 1)
                start = x;
            lastDark = x;
            longest = std::max(longest, x - start + 1);
        }
    }
    return longest * 25.4 / dotsPerInch;
}

TEST(ReportPages, ALongIdentificationKeepsThePilesNameWholeOnEveryPage)
{
    const Identification identification = longIdentification();
    const RenderedReport report(preparedPile(kPassing), identification);
    ASSERT_GT(report.pages, 5);
    QSizeF pageSize;
    const QList<Word> all = words(report, &pageSize);
    for (int page = 1; page <= report.pages; ++page) {
        const QList<Word> header = headerWords(all, page, pageSize);
        QStringList texts;
        for (const Word &word : header)
            texts.append(word.text);
        const QString line = texts.join(u' ');
        EXPECT_TRUE(line.contains(u"Estaca: E1-PILAR-CENTRAL-EIXO-B4 "_s)) << "page " << page << ": " << text(line);
        // The works' name gives way, cut short; the date of issue stays.
        EXPECT_TRUE(line.startsWith(u"Obra: Edifício"_s)) << text(line);
        EXPECT_TRUE(line.contains(u"…"_s)) << text(line);
        EXPECT_TRUE(line.endsWith(u"Emitida em 05/03/2025 14:30"_s)) << text(line);
        for (qsizetype i = 0; i < header.size(); ++i)
            for (qsizetype j = i + 1; j < header.size(); ++j)
                EXPECT_FALSE(header[i].box.adjusted(0.2, 0.2, -0.2, -0.2).intersects(header[j].box))
                    << "page " << page << ": " << text(header[i].text) << " over " << text(header[j].text);
    }
}

// A pile that meets every check: both signatures on one page, the CREA as
// typed, a line drawn over each name, and no failing mark.
TEST(ReportPages, TheSignatureBlockStaysOnOnePageWithTheCreaAsTyped)
{
    constexpr int kDotsPerInch = 100;
    const RenderedReport report(preparedPile(kPassing), longIdentification());
    const QStringList pages = report.pageTexts();
    QList<int> withSignature;
    for (qsizetype page = 0; page < pages.size(); ++page)
        if (pages[page].contains(u"assinatura"_s))
            withSignature.append(static_cast<int>(page) + 1);
    ASSERT_EQ(withSignature.size(), 1);
    const QString &page = pages[withSignature.front() - 1];
    EXPECT_TRUE(page.contains(u"Responsável técnico — assinatura"_s));
    EXPECT_TRUE(page.contains(u"Verificado por — assinatura"_s));
    // Each name on its line beside the other, the registrations under them:
    // the engineer's as typed, the checker's a blank to fill by hand.
    const QString names = lineWith(page, u"Eng. Carlos Lima"_s);
    EXPECT_TRUE(names.contains(u"Eng.ª Ana Souza"_s)) << text(page);
    EXPECT_FALSE(names.contains(u"CREA"_s));
    const QString registrations = lineWith(page, u"CREA ____"_s);
    EXPECT_TRUE(registrations.contains(u"CREA-BA 0512345678/D"_s)) << text(page);
    EXPECT_FALSE(page.contains(u"CREA CREA"_s));

    // The signature line: a rule of some 40 mm over the name, two lines above
    // "Responsável técnico — assinatura".
    QSizeF pageSize;
    const QList<Word> all = words(report, &pageSize);
    // The last "Responsável" of the page: the title block's label comes first.
    const auto name = std::find_if(all.rbegin(), all.rend(), [&](const Word &word) {
        return word.page == withSignature.front() && word.text == u"Responsável";
    });
    ASSERT_NE(name, all.rend());
    const QImage image = report.image(withSignature.front(), kDotsPerInch);
    const double dotsPerPoint = kDotsPerInch / 72.0;
    const int nameTop = static_cast<int>(name->box.top() * dotsPerPoint);
    EXPECT_GT(longestRuleMm(image, kDotsPerInch, nameTop - static_cast<int>(14 * kDotsPerInch / 25.4), nameTop), 35);
    for (int number = 1; number <= report.pages; ++number)
        EXPECT_LT(markedShare(report.image(number, 50), 50), 0.01) << "page " << number;
}

// Nothing typed: each blank to fill by hand keeps its label on its line (the
// registration's blank once broke off onto a line of its own, unlabelled).
TEST(ReportPages, TheSignatureBlanksKeepTheirLabelsWhenNothingIsTyped)
{
    const RenderedReport report(preparedPile(kPassing), Identification{});
    const QString page = report.pageTexts().front();
    const QString registrations = lineWith(page, u"CREA ____"_s);
    EXPECT_EQ(registrations.count(u"CREA ____"_s), 2) << text(page);
    const QStringList lines = page.split(u'\n');
    const qsizetype at = lines.indexOf(registrations);
    ASSERT_GT(at, 1);
    EXPECT_TRUE(lines[at + 1].contains(u"Responsável técnico — assinatura"_s)) << text(page);
    for (const QString &line : lines.mid(at - 2, 2))
        EXPECT_EQ(line.trimmed().remove(u'_').simplified(), QString()) << text(page);
}

// The worked example fails three checks: every page says so in red under
// its header, and page 1 has no signature line, only why it is not signed.
TEST(ReportPages, AFailingPileIsMarkedOnEveryPageAndLeftUnsigned)
{
    constexpr int kDotsPerInch = 50;
    const RenderedReport report(preparedPile({}), exampleIdentification());
    ASSERT_GT(report.pages, 5);
    const QStringList pages = report.pageTexts();
    for (int number = 1; number <= report.pages; ++number) {
        EXPECT_GT(markedShare(report.image(number, kDotsPerInch), kDotsPerInch), 0.5) << "page " << number;
        EXPECT_TRUE(pages[number - 1].contains(u"NÃO ATENDE — não assinar"_s)) << "page " << number;
        EXPECT_FALSE(pages[number - 1].contains(u"assinatura"_s)) << "page " << number;
    }
    EXPECT_TRUE(pages.front().simplified().contains(u"a estaca não atende às verificações acima"_s));

    // No signature line: nothing like a rule of 35 mm below the summary.
    QSizeF pageSize;
    const QList<Word> all = words(report, &pageSize);
    const auto note = std::find_if(all.begin(), all.end(),
                                   [](const Word &word) { return word.page == 1 && word.text == u"números"; });
    ASSERT_NE(note, all.end());
    const QImage image = report.image(1, 100);
    const int below = static_cast<int>(note->box.bottom() * 100 / 72.0);
    EXPECT_LT(longestRuleMm(image, 100, below, image.height() - static_cast<int>(25 * 100 / 25.4)), 30);
}

// 97 bars ø12,5 in a pile of 120 cm, drawn at 1:50, would be dots closer
// than they can be told apart: the drawing writes their count instead, and
// no label runs over another.
TEST(ReportPages, NinetySevenBarsHaveTheirCountWrittenInTheSection)
{
    const PreparedCalculation pile = preparedPile({{Quantity::Be, u"120"_s},
                                                   {Quantity::Bb, u"150"_s},
                                                   {Quantity::De, u"1500"_s},
                                                   {Quantity::Hb, u"150"_s},
                                                   {Quantity::P, u"8640"_s},
                                                   {Quantity::M, u"0"_s},
                                                   {Quantity::Nf, u"30"_s},
                                                   {Quantity::Np, u"40"_s},
                                                   {Quantity::Fil, u"12,5"_s},
                                                   {Quantity::Fit, u"6,3"_s}});
    ASSERT_EQ(pile.design.results.Nl, 97);
    const RenderedReport report(pile, longIdentification());
    QSizeF pageSize;
    const QList<Word> all = words(report, &pageSize);
    int figurePage = 0;
    for (const Word &word : all)
        if (word.text == u"Elevação")
            figurePage = word.page;
    ASSERT_GT(figurePage, 0);

    // The figure's frame, found by its grey.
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
    QList<Word> inside;
    QString labels;
    for (const Word &word : all)
        if (word.page == figurePage && figure.contains(word.box)) {
            inside.append(word);
            labels += word.text + u' ';
        }
    const QString page = report.pageTexts()[figurePage - 1].simplified();
    EXPECT_TRUE(page.contains(u"estão no círculo tracejado, três delas desenhadas, e o seu número está escrito"_s))
        << text(page);
    for (const QString &expected :
         {u"97 ø12,5 "_s, u"Seção transversal — 1:50"_s, u"= 120 cm"_s, u"97 ø12,5 — estribos ø6,3"_s})
        EXPECT_TRUE(labels.contains(expected)) << text(expected) << " in " << text(labels);
    for (qsizetype i = 0; i < inside.size(); ++i)
        for (qsizetype j = i + 1; j < inside.size(); ++j)
            EXPECT_FALSE(inside[i].box.adjusted(0.3, 0.3, -0.3, -0.3).intersects(inside[j].box))
                << text(inside[i].text) << " over " << text(inside[j].text);
}

} // namespace
} // namespace garno7
