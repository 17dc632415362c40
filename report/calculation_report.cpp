#include "report/calculation_report.h"

#include "command/quantity_text.h"
#include "report/pile_figure.h"
#include "report/report_content.h"
#include "report/report_numbers.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr int kFigureObjectType = QTextFormat::UserObject + 1;
// The figure's place is marked by an anchor: typed texts reach the report
// escaped, so none of them can carry one, whatever words they hold.
constexpr QStringView kFigureAnchor = u"garno7-figura";
constexpr double kFigureWidthMm = 95;

// Page margins in millimetres, counted from the paper's edge.
constexpr double kMarginLeftMm = 20;
constexpr double kMarginRightMm = 15;
constexpr double kMarginTopMm = 12;
constexpr double kMarginBottomMm = 12;
constexpr double kHeaderHeightMm = 10; // header text, its rule and the gap below
constexpr double kFooterHeightMm = 9;

const QString kFontFamily = u"DejaVu Sans"_s;
constexpr double kBodyPointSize = 9;

// Text shaping turns "fi" into one glyph, and a PDF reader then copies or
// searches "verificação" wrongly. Any letter spacing, however small, keeps
// the letters apart.
void withoutLigatures(QFont &font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString unitCell(const QString &unit)
{
    return unit.isEmpty() ? u"—"_s : escaped(unit);
}

// The report as HTML. Lengths are CSS pixels, 96 to the inch: the document
// layout scales them to the paint device.
class ReportHtml {
public:
    QString pixels(double millimetres) const
    {
        constexpr double kCssPixelsPerMm = 96 / 25.4;
        return QString::number(std::max(1L, std::lround(millimetres * kCssPixelsPerMm)));
    }

    void heading(const QString &text)
    {
        html_ += u"<h2 style=\"font-size: 12pt; margin-top: %1px; margin-bottom: %2px;\">%3</h2>"_s.arg(
            pixels(6), pixels(2.5), escaped(text));
    }

    void subheading(const QString &text)
    {
        html_ += u"<h3 style=\"font-size: 10pt; margin-top: %1px; margin-bottom: %2px;\">%3</h3>"_s.arg(
            pixels(4), pixels(2), escaped(text));
    }

    void paragraph(const QString &innerHtml, const QString &style = {})
    {
        html_ += u"<p style=\"margin-top: 0px; margin-bottom: %1px; %2\">%3</p>"_s.arg(pixels(2), style, innerHtml);
    }

    // Columns as (title, width in percent); cells are already HTML.
    void table(const QList<std::pair<QString, int>> &columns, const QList<QStringList> &rows)
    {
        html_ += u"<table width=\"100%\" border=\"%1\" cellspacing=\"0\" cellpadding=\"%2\" "
                 "style=\"border-collapse: collapse; border-color: #9a9a9a; border-style: solid; "
                 "margin-bottom: %3px;\">"_s.arg(pixels(0.2), pixels(1.2), pixels(2));
        html_ += u"<thead><tr>"_s;
        for (const auto &[title, width] : columns)
            html_ += u"<th width=\"%1%\" align=\"left\" bgcolor=\"#e6e6e6\">%2</th>"_s.arg(width).arg(escaped(title));
        html_ += u"</tr></thead>"_s;
        for (const QStringList &row : rows) {
            html_ += u"<tr>"_s;
            for (const QString &cell : row)
                html_ += u"<td valign=\"top\">%1</td>"_s.arg(cell);
            html_ += u"</tr>"_s;
        }
        html_ += u"</table>"_s;
    }

    void raw(const QString &html) { html_ += html; }

    QString html() const { return u"<html><body>"_s + html_ + u"</body></html>"_s; }

private:
    QString html_;
};

void addIdentification(ReportHtml &out, const QDateTime &issuedAt)
{
    out.raw(u"<p style=\"font-size: 16pt; font-weight: bold; margin-top: 0px; margin-bottom: %1px;\">"
            "Memória de cálculo — estaca escavada em argila</p>"_s.arg(out.pixels(2)));
    out.paragraph(u"Estaca escavada (sem deslocamento) em solo argiloso, com bloco de coroamento quadrado: "
                  "capacidade de carga pelo método de Skempton e dimensionamento estrutural do fuste com os "
                  "valores de cálculo da ABNT NBR 6118."_s);
    out.paragraph(u"Programa: GARNO7 %1 &nbsp;&nbsp;·&nbsp;&nbsp; Emitida em %2 às %3"_s.arg(
        QString::fromLatin1(GARNO7_VERSION), issuedAt.toString(u"dd/MM/yyyy"_s), issuedAt.toString(u"HH:mm"_s)));
    out.raw(u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top: %1px; "
            "margin-bottom: %2px;\"><tr>"
            "<td width=\"40%\" valign=\"bottom\">Data: %3</td>"
            "<td width=\"60%\" align=\"center\" valign=\"bottom\">"
            "__________________________________________________<br/>"
            "Engenheiro responsável — nome, CREA e assinatura</td>"
            "</tr></table>"_s.arg(out.pixels(10), out.pixels(2), issuedAt.toString(u"dd/MM/yyyy"_s)));
}

void addData(ReportHtml &out, const PreparedCalculation &prepared, const QLocale &locale)
{
    const FixedParameters &fixed = prepared.fixed;
    out.heading(u"1. Dados"_s);
    out.paragraph(u"Dados digitados, com o texto exatamente como foi digitado:"_s);
    QList<QStringList> inputs;
    for (const QuantityInfo &row : inputQuantities()) {
        const QString &typed = prepared.typed[row.id];
        inputs.append({u"<b>%1</b>"_s.arg(escaped(symbolOf(row.id))), escaped(descriptionOf(row.id)),
                       unitCell(unitOf(row.id)), typed.isEmpty() ? u"<i>(vazio)</i>"_s : escaped(typed)});
    }
    out.table({{u"Símbolo"_s, 12}, {u"Grandeza"_s, 52}, {u"Unidade"_s, 12}, {u"Texto digitado"_s, 24}}, inputs);
    out.paragraph(u"Bb, Hb, Deb e Det não entram no cálculo; Hb e Deb servem à verificação da altura do bloco "
                  "(item 6)."_s,
                  u"font-size: 8pt; color: #444444;"_s);

    out.paragraph(u"Parâmetros fixos do programa:"_s);
    QList<QStringList> parameters;
    for (const QuantityInfo &row : fixedQuantities())
        parameters.append({u"<b>%1</b>"_s.arg(escaped(symbolOf(row.id))), escaped(descriptionOf(row.id)),
                           unitCell(unitOf(row.id)), formatQuantity(fixed.*row.fixed, locale)});
    out.table({{u"Símbolo"_s, 12}, {u"Grandeza"_s, 52}, {u"Unidade"_s, 12}, {u"Valor"_s, 24}}, parameters);
}

void addFigure(ReportHtml &out)
{
    out.heading(u"2. Esquema da estaca e do bloco"_s);
    out.raw(u"<p align=\"center\" style=\"margin-top: 0px; margin-bottom: %1px;\"><a name=\"%2\">figura</a></p>"_s.arg(
        out.pixels(1.5), kFigureAnchor.toString()));
    out.paragraph(u"Figura 1 — Planta do bloco, elevação com as cargas, o solo e a ponta (sem escala)."_s,
                  u"font-size: 8pt; color: #444444;"_s);
}

void addSteps(ReportHtml &out, const QList<ReportStep> &steps)
{
    QList<QStringList> rows;
    for (const ReportStep &step : steps)
        rows.append({QString::number(step.number), escaped(step.title),
                     u"%1<br/>%2<br/><b>%3</b>"_s.arg(escaped(step.formula), escaped(step.substitution),
                                                      escaped(step.result))});
    out.table({{u"Nº"_s, 6}, {u"Descrição"_s, 39}, {u"Fórmula, valores e resultado"_s, 55}}, rows);
}

void addResults(ReportHtml &out, const PreparedCalculation &prepared, const QLocale &locale)
{
    out.heading(u"5. Resultados"_s);
    out.paragraph(u"Os catorze resultados, como a janela do programa os mostra:"_s);
    QList<QStringList> rows;
    for (const auto &[quantity, text] : resultTexts(prepared.design.results, locale))
        rows.append({u"<b>%1</b>"_s.arg(escaped(symbolOf(quantity))), escaped(descriptionOf(quantity)),
                     u"<b>%1</b>"_s.arg(escaped(text)), unitCell(unitOf(quantity))});
    out.table({{u"Símbolo"_s, 12}, {u"Grandeza"_s, 52}, {u"Valor"_s, 18}, {u"Unidade"_s, 18}}, rows);
}

QString verdictCell(const ReportCheck &check)
{
    switch (check.verdict) {
    case CheckVerdict::Meets:
        return u"<span style=\"color: #1b6e1b;\">%1</span>"_s.arg(escaped(check.verdictText));
    case CheckVerdict::Fails:
        return u"<b><span style=\"color: #b00000;\">%1</span></b>"_s.arg(escaped(check.verdictText));
    case CheckVerdict::NotChecked:
        break;
    }
    return u"<i><span style=\"color: #8a5a00;\">%1</span></i>"_s.arg(escaped(check.verdictText));
}

void addCheckTable(ReportHtml &out, const QList<ReportCheck> &checks)
{
    QList<QStringList> rows;
    for (const ReportCheck &check : checks)
        rows.append({escaped(check.requirement), escaped(check.comparison), verdictCell(check)});
    out.table({{u"Verificação"_s, 42}, {u"Valores comparados"_s, 38}, {u"Situação"_s, 20}}, rows);
}

void addChecks(ReportHtml &out, const PreparedCalculation &prepared, const QLocale &locale)
{
    out.heading(u"6. Verificações"_s);
    out.paragraph(u"As duas verificações que o programa pede ao usuário:"_s);
    addCheckTable(out, designChecks(prepared, locale));
    out.subheading(u"Avisos de detalhamento (ABNT NBR 6118)"_s);
    out.paragraph(u"Limites de detalhamento que o dimensionamento simplificado não impõe. Servem de aviso: não "
                  "alteram nenhum resultado."_s);
    addCheckTable(out, detailingChecks(prepared, locale));
}

void addReferences(ReportHtml &out)
{
    out.heading(u"7. Referências"_s);
    const QString references[] = {
        u"SKEMPTON, A. W. Cast in-situ bored piles in London clay. <i>Géotechnique</i>, v. 9, n. 4, p. 153–173, "
        "1959. Capacidade de carga de estacas escavadas em argila."_s,
        u"U.S. NAVY. NAVFAC DM-7: <i>Design Manual — Soil Mechanics, Foundations and Earth Structures</i>. Naval "
        "Facilities Engineering Command. Relação entre o N SPT e a coesão."_s,
        u"ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6118: <i>Projeto de estruturas de concreto — "
        "Procedimento</i>. Rio de Janeiro: ABNT."_s,
        u"ASSOCIAÇÃO BRASILEIRA DE NORMAS TÉCNICAS. ABNT NBR 6122: <i>Projeto e execução de fundações</i>. Rio de "
        "Janeiro: ABNT."_s,
    };
    for (const QString &reference : references)
        out.paragraph(reference);
}

QString reportHtml(const PreparedCalculation &prepared, const QLocale &locale, const QDateTime &issuedAt)
{
    ReportHtml out;
    addIdentification(out, issuedAt);
    addData(out, prepared, locale);
    addFigure(out);
    out.heading(u"3. Capacidade de carga geotécnica"_s);
    out.paragraph(u"Método de Skempton para argilas, com a coesão obtida do N SPT pela relação da US Navy. "
                  "Áreas em cm², coesões em kPa, cargas em kN."_s);
    addSteps(out, geotechnicalSteps(prepared, locale));
    out.heading(u"4. Dimensionamento estrutural"_s);
    out.paragraph(u"Valores de cálculo da ABNT NBR 6118. inteiro(x) é o inteiro mais próximo de x; um valor "
                  "exatamente a meio caminho vai ao inteiro par."_s);
    addSteps(out, structuralSteps(prepared, locale));
    addResults(out, prepared, locale);
    addChecks(out, prepared, locale);
    addReferences(out);
    return out.html();
}

// The drawing as a character of the document, painted as vectors wherever
// the document is painted.
class FigureObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit FigureObject(QSizeF size) : size_(size) {}

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return size_; }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &) override
    {
        paintPileFigure(*painter, rect, kPaperColours);
        painter->save();
        painter->setPen(QPen(Qt::gray, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect);
        painter->restore();
    }

private:
    QSizeF size_;
};

void replacePlaceholderWithFigure(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragments = block.begin(); !fragments.atEnd(); ++fragments) {
            const QTextFragment fragment = fragments.fragment();
            if (!fragment.charFormat().anchorNames().contains(kFigureAnchor.toString()))
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setObjectType(kFigureObjectType);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
            return;
        }
    }
}

// A stretch of the laid-out document, top to bottom in document coordinates,
// that no page break may cut.
struct KeepTogether {
    double top = 0;
    double bottom = 0;
};

// Table rows stay whole (a row is one step: formula, numbers and result
// together), paragraphs and the figure too, and a heading stays with the
// block after it and the start of what follows.
QList<KeepTogether> unbreakableStretches(const QTextDocument &document, double dotsPerMm)
{
    const double cellMargin = 1.6 * dotsPerMm;
    const double headingFollowers = 25 * dotsPerMm;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    QList<KeepTogether> stretches;
    QTextBlock previousHeading;

    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int row = 0; row < table->rows(); ++row) {
                KeepTogether stretch{std::numeric_limits<double>::max(), 0};
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    stretch.top =
                        std::min(stretch.top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                    stretch.bottom =
                        std::max(stretch.bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
                }
                // The cut goes just above the row's top border, never into the row above.
                stretches.append({stretch.top - cellMargin, stretch.bottom});
            }
            previousHeading = {};
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        stretches.append({bounds.top(), bounds.bottom()});
        if (previousHeading.isValid()) {
            const double headingTop = layout->blockBoundingRect(previousHeading).top();
            stretches.append({headingTop, bounds.bottom() + headingFollowers});
        }
        previousHeading = block.blockFormat().headingLevel() > 0 ? block : QTextBlock();
    }
    return stretches;
}

// Where each page starts in the document: as low as the page allows, moved up
// to the top of any stretch that would otherwise be cut. A stretch taller
// than a page is cut where it must.
QList<double> pageStarts(const QTextDocument &document, double pageHeight, double dotsPerMm)
{
    const QList<KeepTogether> stretches = unbreakableStretches(document, dotsPerMm);
    const double documentHeight = document.documentLayout()->documentSize().height();
    QList<double> starts{0};
    while (starts.last() + pageHeight < documentHeight) {
        const double start = starts.last();
        double end = start + pageHeight;
        bool moved = true;
        while (moved) {
            moved = false;
            for (const KeepTogether &stretch : stretches) {
                if (stretch.top > start && stretch.top < end && stretch.bottom > end) {
                    end = stretch.top;
                    moved = true;
                }
            }
        }
        starts.append(end);
    }
    return starts;
}

// Where things go on a page, in the painter's coordinates (device pixels
// from the corner of the device's paintable area).
struct PageFrame {
    QRectF header;
    QRectF body;
    QRectF footer;
};

PageFrame pageFrame(const QPagedPaintDevice &device, double dotsPerMm)
{
    const QMarginsF deviceMargins = device.pageLayout().margins(QPageLayout::Millimeter);
    const double left = std::max(0.0, kMarginLeftMm - deviceMargins.left()) * dotsPerMm;
    const double right = std::max(0.0, kMarginRightMm - deviceMargins.right()) * dotsPerMm;
    const double top = std::max(0.0, kMarginTopMm - deviceMargins.top()) * dotsPerMm;
    const double bottom = std::max(0.0, kMarginBottomMm - deviceMargins.bottom()) * dotsPerMm;
    const QRectF inside = QRectF(0, 0, device.width(), device.height()).adjusted(left, top, -right, -bottom);

    PageFrame frame;
    frame.header = QRectF(inside.left(), inside.top(), inside.width(), kHeaderHeightMm * dotsPerMm);
    frame.footer = QRectF(inside.left(), inside.bottom() - kFooterHeightMm * dotsPerMm, inside.width(),
                          kFooterHeightMm * dotsPerMm);
    frame.body = QRectF(frame.header.bottomLeft(), frame.footer.topRight());
    return frame;
}

void paintHeaderAndFooter(QPainter &painter, const PageFrame &frame, double dotsPerMm, const QDateTime &issuedAt,
                          int page, int pageCount)
{
    QFont font(kFontFamily, 8);
    withoutLigatures(font);
    painter.setFont(font);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    const double textHeight = 5 * dotsPerMm;

    const QRectF headerText(frame.header.left(), frame.header.top(), frame.header.width(), textHeight);
    painter.drawText(
        headerText, Qt::AlignLeft | Qt::AlignVCenter,
        u"GARNO7 %1 — Memória de cálculo — estaca escavada em argila"_s.arg(QString::fromLatin1(GARNO7_VERSION)));
    painter.drawText(headerText, Qt::AlignRight | Qt::AlignVCenter,
                     u"Emitida em %1"_s.arg(issuedAt.toString(u"dd/MM/yyyy HH:mm"_s)));

    const QRectF footerText(frame.footer.left(), frame.footer.bottom() - textHeight, frame.footer.width(), textHeight);
    painter.drawText(footerText, Qt::AlignRight | Qt::AlignVCenter, u"Página %1 de %2"_s.arg(page).arg(pageCount));
    painter.drawText(footerText, Qt::AlignLeft | Qt::AlignVCenter,
                     u"GARNO7 %1"_s.arg(QString::fromLatin1(GARNO7_VERSION)));

    QPen rule(QColor(0x88, 0x88, 0x88));
    rule.setWidthF(0.2 * dotsPerMm);
    painter.setPen(rule);
    painter.drawLine(headerText.bottomLeft() + QPointF(0, 0.8 * dotsPerMm),
                     headerText.bottomRight() + QPointF(0, 0.8 * dotsPerMm));
    painter.drawLine(footerText.topLeft() - QPointF(0, 0.8 * dotsPerMm),
                     footerText.topRight() - QPointF(0, 0.8 * dotsPerMm));
}

} // namespace

int paintCalculationReport(QPagedPaintDevice &device, const PreparedCalculation &prepared,
                           const Identification & /*identification*/, const QLocale &locale, const QDateTime &issuedAt)
{
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    const PageFrame frame = pageFrame(device, dotsPerMm);
    if (frame.body.width() <= 0 || frame.body.height() <= 0)
        return 0;

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    QFont font(kFontFamily, 1);
    font.setPointSizeF(kBodyPointSize);
    withoutLigatures(font);
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    const double figureWidth = kFigureWidthMm * dotsPerMm;
    FigureObject figure(QSizeF(figureWidth, figureWidth * kPileFigureHeight / kPileFigureWidth));
    document.documentLayout()->registerHandler(kFigureObjectType, &figure);
    // The width comes before the text, or the whole text is laid out twice.
    document.setTextWidth(frame.body.width());
    document.setHtml(reportHtml(prepared, locale, issuedAt));
    replacePlaceholderWithFigure(document);

    // Laid out whole, as one long page, before the first page is painted, so
    // that "de M" is known and the breaks fall between rows.
    const QList<double> starts = pageStarts(document, frame.body.height(), dotsPerMm);
    const auto pageCount = static_cast<int>(starts.size());

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            device.newPage();
        paintHeaderAndFooter(painter, frame, dotsPerMm, issuedAt, page + 1, pageCount);
        painter.save();
        const double top = starts[page];
        const double bottom = page + 1 < pageCount ? starts[page + 1] : top + frame.body.height();
        painter.translate(frame.body.left(), frame.body.top() - top);
        // A block that only touches the cut belongs to the next page.
        document.drawContents(&painter, QRectF(0, top, frame.body.width(), bottom - top - 1));
        painter.restore();
    }
    painter.end();
    return pageCount;
}

} // namespace garno7

#include "calculation_report.moc"
