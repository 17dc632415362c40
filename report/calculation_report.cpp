#include "report/calculation_report.h"

#include "command/quantity_text.h"
#include "command/version.h"
#include "report/pile_figure.h"
#include "report/report_content.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr int kFigureObjectType = QTextFormat::UserObject + 1;
// A block that must stay on the page of what follows it (a heading, the
// sentence that opens a table).
constexpr int kKeepWithNextProperty = QTextFormat::UserProperty + 1;
// What a table's continuation on the next page is titled.
constexpr int kContinuationProperty = QTextFormat::UserProperty + 2;
// A block that starts a page.
constexpr int kPageBreakBeforeProperty = QTextFormat::UserProperty + 3;

// Page margins in millimetres, counted from the paper's edge.
constexpr double kMarginLeftMm = 20;
constexpr double kMarginRightMm = 15;
constexpr double kMarginTopMm = 12;
constexpr double kMarginBottomMm = 12;
constexpr double kHeaderHeightMm = 10; // header text, its rule and the gap below
constexpr double kFooterHeightMm = 9;
constexpr double kContinuationCaptionMm = 6;

constexpr double kCellPaddingMm = 1.2;
constexpr double kBorderMm = 0.12; // each cell's; two meet between cells
constexpr double kFigureWidthMm = 172;

const QString kFontFamily = u"DejaVu Sans"_s;
constexpr double kBodyPointSize = 9;
constexpr double kSmallPointSize = 7.5;

const QColor kMutedText(0x44, 0x44, 0x44);
const QColor kRuleColour(0x88, 0x88, 0x88);
const QColor kBorderColour(0x9a, 0x9a, 0x9a);
const QColor kHeaderBackground(0xe6, 0xe6, 0xe6);
const QColor kMeetsColour(0x1b, 0x6e, 0x1b);
const QColor kFailsColour(0xb0, 0x00, 0x00);
const QColor kNotCheckedColour(0x8a, 0x5a, 0x00);

// Text shaping turns "fi" into one glyph, and a PDF reader then copies or
// searches "verificação" wrongly. Any letter spacing, however small, keeps
// the letters apart.
void withoutLigatures(QFont &font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
}

QFont reportFont(double pointSize)
{
    QFont font(kFontFamily, 1);
    font.setPointSizeF(pointSize);
    withoutLigatures(font);
    return font;
}

QString programLine()
{
    return u"GARNO7 %1 — Memória de cálculo — estaca escavada em argila"_s.arg(QString::fromLatin1(GARNO7_VERSION));
}

struct Column {
    QString title;
    double percent;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The drawing as a character of the document, painted as vectors wherever
// the document is painted.
class FigureObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    FigureObject(QSizeF size, PileDrawing drawing) : size_(size), drawing_(std::move(drawing)) {}

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return size_; }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &) override
    {
        paintReportFigure(*painter, rect, drawing_);
    }

private:
    QSizeF size_;
    PileDrawing drawing_;
};

// Builds the report in one pass, front to back, with a cursor.
class ReportWriter {
public:
    ReportWriter(QTextDocument &document, double dotsPerMm) : cursor_(&document), dotsPerMm_(dotsPerMm)
    {
        body_.setFont(reportFont(kBodyPointSize));
        small_ = body_;
        small_.setFont(reportFont(kSmallPointSize));
        small_.setForeground(kMutedText);
    }

    // Lengths of text formats are in pixels of 96 to the inch, which the
    // layout scales to the paint device...
    static double mm(double millimetres) { return millimetres * 96 / 25.4; }
    // ...but for a block's left margin and first-line indent, which it takes
    // in the device's own pixels.
    double indent(double millimetres) const { return millimetres * dotsPerMm_; }
    const QTextCharFormat &body() const { return body_; }
    const QTextCharFormat &small() const { return small_; }

    void title(const QString &text)
    {
        QTextCharFormat format = body_;
        format.setFont(reportFont(15));
        format.setFontWeight(QFont::Bold);
        newBlock(blockFormat(0, 2));
        cursor_.insertText(keptTogether(text), format);
    }

    void heading(const QString &text, int level, bool newPage = false)
    {
        QTextBlockFormat format = blockFormat(level == 1 ? 6 : 4, level == 1 ? 2.5 : 2);
        if (newPage)
            format.setProperty(kPageBreakBeforeProperty, true);
        format.setHeadingLevel(level);
        format.setProperty(kKeepWithNextProperty, true);
        QTextCharFormat chars = body_;
        chars.setFont(reportFont(level == 1 ? 12 : 10));
        chars.setFontWeight(QFont::Bold);
        newBlock(format);
        cursor_.insertText(text, chars);
    }

    void paragraph(const RichText &text, bool keepWithNext = false, const QTextCharFormat *base = nullptr)
    {
        QTextBlockFormat format = blockFormat(0, 2);
        if (keepWithNext)
            format.setProperty(kKeepWithNextProperty, true);
        newBlock(format);
        insert(cursor_, text, base ? *base : body_);
    }

    void paragraph(const QString &text, bool keepWithNext = false, const QTextCharFormat *base = nullptr)
    {
        paragraph(RichText(text), keepWithNext, base);
    }

    // A line of working: broken only at its spaces, the lines after the first
    // indented.
    void formulaLine(const RichText &text)
    {
        QTextBlockFormat format = blockFormat(0, 1);
        format.setLeftMargin(indent(6));
        format.setTextIndent(-indent(6));
        newBlock(format);
        insert(cursor_, text, body_);
    }

    void bullet(const RichText &text)
    {
        QTextBlockFormat format = blockFormat(0, 1);
        format.setLeftMargin(indent(4));
        format.setTextIndent(-indent(3));
        newBlock(format);
        insert(cursor_, RichText(u"• "_s) + text, body_);
    }

    void figure(QSizeF size)
    {
        QTextBlockFormat format = blockFormat(1, 1);
        format.setAlignment(Qt::AlignHCenter);
        format.setProperty(kKeepWithNextProperty, true); // with its caption
        newBlock(format);
        QTextCharFormat object;
        object.setObjectType(kFigureObjectType);
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
        (void)size;
    }

    // A table with a header row, `rows` rows below it; the header row is
    // repeated with "(continuação)" on every page the table runs on to.
    QTextTable *table(const QList<Column> &columns, int rows, const QString &continuation, bool header = true)
    {
        QTextTableFormat format;
        format.setHeaderRowCount(header ? 1 : 0);
        format.setBorder(mm(kBorderMm));
        format.setBorderBrush(kBorderColour);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellSpacing(0);
        format.setCellPadding(mm(kCellPaddingMm));
        format.setBottomMargin(mm(2));
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QList<QTextLength> widths;
        for (const Column &column : columns)
            widths.append(QTextLength(QTextLength::PercentageLength, column.percent));
        format.setColumnWidthConstraints(widths);
        format.setProperty(kContinuationProperty, continuation);

        const int headerRows = header ? 1 : 0;
        QTextTable *table = cursor_.insertTable(rows + headerRows, static_cast<int>(columns.size()), format);
        columns_ = columns;
        // Each cell draws its own border: the collapsed grid costs twice the
        // painting time, and a row cut at a page keeps its own lines.
        for (int column = 0; column < headerRows * table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
            cellFormat.setBackground(kHeaderBackground);
            cell.setFormat(cellFormat);
        }
        if (header) {
            QTextCharFormat bold = body_;
            bold.setFontWeight(QFont::Bold);
            for (int column = 0; column < columns.size(); ++column) {
                QTextCursor at = table->cellAt(0, column).firstCursorPosition();
                QTextBlockFormat block = at.blockFormat();
                block.setAlignment(columns[column].alignment);
                at.setBlockFormat(block);
                at.insertText(columns[column].title, bold);
            }
        }
        // Whatever comes next goes after the table, in the block Qt keeps there.
        cursor_.movePosition(QTextCursor::End);
        blockInUse_ = false;
        return table;
    }

    // Fills one cell with lines; the column's alignment applies.
    void cell(QTextTable *table, int row, int column, const QList<RichText> &lines,
              const QTextCharFormat *base = nullptr)
    {
        const QTextCharFormat &chars = base ? *base : body_;
        QTextCursor at = table->cellAt(row, column).firstCursorPosition();
        QTextBlockFormat block = at.blockFormat();
        block.setAlignment(columns_[column].alignment);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                at.insertBlock(block, chars);
            else
                at.setBlockFormat(block);
            insert(at, lines[i], chars);
        }
    }

    void cell(QTextTable *table, int row, int column, const RichText &text, const QTextCharFormat *base = nullptr)
    {
        cell(table, row, column, QList<RichText>{text}, base);
    }

    // A line of working inside a cell, indented after its first line.
    void workingLines(QTextTable *table, int row, int column, const QList<RichText> &lines, bool first)
    {
        QTextCursor at = table->cellAt(row, column).lastCursorPosition();
        QTextBlockFormat block;
        block.setLeftMargin(indent(4));
        block.setTextIndent(-indent(4));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 || !first)
                at.insertBlock(block, body_);
            else
                at.setBlockFormat(block);
            insert(at, lines[i], body_);
        }
    }

    static void insert(QTextCursor &at, const RichText &text, const QTextCharFormat &base)
    {
        for (const TextRun &run : text.runs()) {
            QTextCharFormat format = base;
            if (run.style & kBold)
                format.setFontWeight(QFont::Bold);
            if (run.style & kItalic)
                format.setFontItalic(true);
            if (run.style & kSubscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            if (run.style & kSuperscript)
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            at.insertText(keptTogether(run.text), format);
        }
    }

private:
    static QTextBlockFormat blockFormat(double topMm, double bottomMm)
    {
        QTextBlockFormat format;
        format.setTopMargin(mm(topMm));
        format.setBottomMargin(mm(bottomMm));
        return format;
    }

    // The document starts with an empty block and keeps one after each
    // table: those are used before a new one is made.
    void newBlock(const QTextBlockFormat &format)
    {
        if (blockInUse_)
            cursor_.insertBlock(format);
        else
            cursor_.setBlockFormat(format);
        blockInUse_ = true;
    }

    QTextCursor cursor_;
    double dotsPerMm_;
    QTextCharFormat body_;
    QTextCharFormat small_;
    QList<Column> columns_;
    bool blockInUse_ = false;
};

QTextCharFormat statusFormat(const ReportWriter &writer, CheckStatus status)
{
    QTextCharFormat format = writer.body();
    switch (status) {
    case CheckStatus::Meets:
        format.setForeground(kMeetsColour);
        break;
    case CheckStatus::Fails:
        format.setForeground(kFailsColour);
        format.setFontWeight(QFont::Bold);
        break;
    case CheckStatus::NotChecked:
        format.setForeground(kNotCheckedColour);
        format.setFontItalic(true);
        break;
    }
    return format;
}

// The ten fields of the identification, two to a row, each a label over its
// value; a blank field is a line to fill in by hand.
void writeIdentification(ReportWriter &out, const Identification &identification)
{
    constexpr int kPerRow = 2;
    const int rows = static_cast<int>((kIdentificationFields.size() + kPerRow - 1) / kPerRow);
    QTextTable *table = out.table({{{}, 50}, {{}, 50}}, rows, {}, false);
    QTextCharFormat value = out.body();
    value.setFontWeight(QFont::Bold);
    for (std::size_t i = 0; i < kIdentificationFields.size(); ++i) {
        const IdentificationField &field = kIdentificationFields[i];
        const QString text = (identification.*field.member).trimmed();
        const int row = static_cast<int>(i) / kPerRow;
        const int column = static_cast<int>(i) % kPerRow;
        out.cell(table, row, column, RichText(field.label.toString()), &out.small());
        QTextCursor at = table->cellAt(row, column).lastCursorPosition();
        at.insertBlock();
        if (text.isEmpty())
            ReportWriter::insert(at, RichText(QString(56, u'_')), out.small());
        else
            ReportWriter::insert(at, RichText(text), value);
    }
}

// A field of the identification as printed: its text, or a line to fill in.
QString filledIn(const QString &value, int blank)
{
    const QString text = value.trimmed();
    return text.isEmpty() ? QString(blank, u'_') : text;
}

void writeFirstPage(ReportWriter &out, const ReportContent &content, const Identification &identification,
                    const QDateTime &issuedAt)
{
    out.title(u"Memória de cálculo — estaca escavada em argila"_s);
    out.paragraph(
        u"Estaca escavada (sem deslocamento) em solo argiloso, com bloco de coroamento quadrado: "
        "capacidade de carga pelo método de Skempton e dimensionamento estrutural do fuste com os "
        "valores de cálculo da ABNT NBR 6118:2014. Programa GARNO7 %1; emitida em %2 às %3."_s.arg(
            QString::fromLatin1(GARNO7_VERSION), issuedAt.toString(u"dd/MM/yyyy"_s), issuedAt.toString(u"HH:mm"_s)));
    writeIdentification(out, identification);

    out.heading(u"Resumo das verificações"_s, 1);
    QTextCharFormat verdict = out.body();
    verdict.setFontWeight(QFont::Bold);
    out.paragraph(content.verdict, true, &verdict);
    QList<const CheckRow *> rows;
    for (const CheckGroup group : {CheckGroup::Capacity, CheckGroup::Reinforcement, CheckGroup::Detailing})
        for (const CheckRow &check : content.checks)
            if (check.group == group)
                rows.append(&check);
    QTextTable *table = out.table({{u"Grupo"_s, 16}, {u"Verificação"_s, 38}, {u"Fonte"_s, 29}, {u"Situação"_s, 17}},
                                  static_cast<int>(rows.size()), u"Resumo das verificações (continuação)"_s);
    for (int row = 0; row < rows.size(); ++row) {
        const CheckRow &check = *rows[row];
        out.cell(table, row + 1, 0, RichText(groupTitle(check.group)));
        out.cell(table, row + 1, 1, check.rule);
        out.cell(table, row + 1, 2, RichText(check.source), &out.small());
        const QTextCharFormat status = statusFormat(out, check.status);
        out.cell(table, row + 1, 3, RichText(check.statusText), &status);
    }
    out.paragraph(u"Os números de cada verificação estão no item %1."_s.arg(kChecksSectionNumber), false, &out.small());
    out.paragraph(
        u"\n\n______________________________________________\n%1 — CREA %2\nResponsável técnico — assinatura"_s.arg(
            filledIn(identification.responsavel, 30), filledIn(identification.crea, 16)));
}

void writeData(ReportWriter &out, const ReportContent &content)
{
    // Page 1 is the summary a checker signs; the calculation starts on page 2.
    out.heading(u"1. Dados"_s, 1, true);
    out.paragraph(u"Dados digitados, com o texto exatamente como foi digitado:"_s, true);
    QTextTable *inputs = out.table(
        {{u"Símbolo"_s, 11}, {u"Grandeza"_s, 51}, {u"Unidade"_s, 12}, {u"Texto digitado"_s, 26, Qt::AlignRight}},
        static_cast<int>(content.inputs.size()), u"1. Dados (continuação)"_s);
    QTextCharFormat notInformed = out.body();
    notInformed.setFontItalic(true);
    notInformed.setForeground(kMutedText);
    for (int row = 0; row < content.inputs.size(); ++row) {
        const DataRow &data = content.inputs[row];
        out.cell(inputs, row + 1, 0, data.symbol);
        out.cell(inputs, row + 1, 1, RichText(data.description));
        out.cell(inputs, row + 1, 2, RichText(data.unit.isEmpty() ? u"—"_s : data.unit));
        if (data.value.isEmpty())
            out.cell(inputs, row + 1, 3, RichText(u"não informado"_s), &notInformed);
        else
            out.cell(inputs, row + 1, 3, RichText(data.value));
    }
    out.paragraph(u"Bb, Hb, Deb e Det não entram no cálculo; Hb e Deb servem à verificação da altura do bloco "
                  "(item %1), Deb também ao comprimento das barras (item %2)."_s.arg(kChecksSectionNumber)
                      .arg(kChecksSectionNumber + 1),
                  false, &out.small());

    out.paragraph(u"Parâmetros fixos do programa:"_s, true);
    QTextTable *fixed =
        out.table({{u"Símbolo"_s, 11}, {u"Grandeza"_s, 51}, {u"Unidade"_s, 12}, {u"Valor"_s, 26, Qt::AlignRight}},
                  static_cast<int>(content.fixedParameters.size()), u"1. Dados (continuação)"_s);
    for (int row = 0; row < content.fixedParameters.size(); ++row) {
        const DataRow &data = content.fixedParameters[row];
        out.cell(fixed, row + 1, 0, data.symbol);
        out.cell(fixed, row + 1, 1, RichText(data.description));
        out.cell(fixed, row + 1, 2, RichText(data.unit.isEmpty() ? u"—"_s : data.unit));
        out.cell(fixed, row + 1, 3, RichText(data.value));
    }
}

void writeSteps(ReportWriter &out, const QList<ReportStep> &steps, const QString &continuation)
{
    QTextTable *table = out.table({{u"Nº"_s, 6, Qt::AlignRight}, {u"Descrição"_s, 32}, {u"Fórmula e valores"_s, 62}},
                                  static_cast<int>(steps.size()), continuation);
    QTextCharFormat formula = out.body();
    formula.setForeground(kMutedText);
    for (int row = 0; row < steps.size(); ++row) {
        const ReportStep &step = steps[row];
        out.cell(table, row + 1, 0, RichText(QString::number(step.number)));
        out.cell(table, row + 1, 1, RichText(step.title));
        out.cell(table, row + 1, 2, step.formula, &formula);
        out.workingLines(table, row + 1, 2, step.working, false);
    }
}

void writeResults(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"6. Resultados"_s, 1);
    out.paragraph(u"Os catorze resultados, com os algarismos dos passos em que são calculados:"_s, true);
    QTextTable *table = out.table({{u"Símbolo"_s, 11},
                                   {u"Grandeza"_s, 49},
                                   {u"Valor"_s, 20, Qt::AlignRight},
                                   {u"Unidade"_s, 11},
                                   {u"Passo"_s, 9, Qt::AlignRight}},
                                  static_cast<int>(content.results.size()), u"6. Resultados (continuação)"_s);
    for (int row = 0; row < content.results.size(); ++row) {
        const ResultRow &result = content.results[row];
        out.cell(table, row + 1, 0, result.symbol);
        out.cell(table, row + 1, 1, RichText(result.description));
        out.cell(table, row + 1, 2, result.value.styled(kBold));
        out.cell(table, row + 1, 3, RichText(result.unit.isEmpty() ? u"—"_s : result.unit));
        out.cell(table, row + 1, 4, RichText(QString::number(result.step)));
    }
}

void writeChecks(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"%1. Verificações"_s.arg(kChecksSectionNumber), 1);
    out.paragraph(u"Cada verificação põe o que é pedido diante do que a estaca oferece, com os números e a fonte da "
                  "regra. Uma verificação atende quando o pedido não passa do oferecido."_s);
    int subsection = 0;
    for (const CheckGroup group : {CheckGroup::Capacity, CheckGroup::Reinforcement, CheckGroup::Detailing}) {
        QList<const CheckRow *> rows;
        for (const CheckRow &check : content.checks)
            if (check.group == group)
                rows.append(&check);
        if (rows.isEmpty())
            continue;
        const QString title = u"%1.%2 %3"_s.arg(kChecksSectionNumber).arg(++subsection).arg(groupTitle(group));
        out.heading(title, 2);
        QTextTable *table = out.table({{u"Verificação"_s, 34}, {u"Valores"_s, 50}, {u"Situação"_s, 16}},
                                      static_cast<int>(rows.size()), title + u" (continuação)"_s);
        QTextCharFormat rule = out.body();
        rule.setFontWeight(QFont::Bold);
        for (int row = 0; row < rows.size(); ++row) {
            const CheckRow &check = *rows[row];
            out.cell(table, row + 1, 0,
                     {check.rule, RichText(check.description), RichText(u"Fonte: "_s + check.source)});
            // The rule in bold, the description and source smaller.
            QTextCursor at = table->cellAt(row + 1, 0).firstCursorPosition();
            at.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            at.mergeCharFormat(bold);
            at.movePosition(QTextCursor::NextBlock);
            at.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            QTextCharFormat smaller;
            smaller.setFontPointSize(kSmallPointSize);
            smaller.setForeground(kMutedText);
            at.mergeCharFormat(smaller);
            out.workingLines(table, row + 1, 1, check.working, true);
            const QTextCharFormat status = statusFormat(out, check.status);
            out.cell(table, row + 1, 2, RichText(check.statusText), &status);
        }
    }
}

void writeMaterials(ReportWriter &out, const ReportContent &content)
{
    const MaterialSummary &m = content.materials;
    out.heading(u"%1. Resumo de materiais"_s.arg(kChecksSectionNumber + 1), 1);
    if (!m.concreteVolume.isEmpty())
        out.paragraph(RichText(u"Volume de concreto da estaca: "_s) + m.concreteVolume.styled(kBold) + u"."_s);
    if (!m.rows.isEmpty()) {
        out.paragraph(u"Aço:"_s, true);
        QTextTable *table = out.table({{u"Peça"_s, 22},
                                       {u"Quantidade"_s, 14, Qt::AlignRight},
                                       {u"ø (mm)"_s, 9, Qt::AlignRight},
                                       {u"Compr. unit. (m)"_s, 14, Qt::AlignRight},
                                       {u"Compr. total (m)"_s, 14, Qt::AlignRight},
                                       {u"kg/m"_s, 12, Qt::AlignRight},
                                       {u"Massa (kg)"_s, 15, Qt::AlignRight}},
                                      static_cast<int>(m.rows.size()) + 1,
                                      u"%1. Resumo de materiais (continuação)"_s.arg(kChecksSectionNumber + 1));
        for (int row = 0; row < m.rows.size(); ++row) {
            const MaterialRow &item = m.rows[row];
            out.cell(table, row + 1, 0, RichText(item.item));
            out.cell(table, row + 1, 1, RichText(item.count));
            out.cell(table, row + 1, 2, RichText(item.diameter));
            out.cell(table, row + 1, 3, item.unitLength);
            out.cell(table, row + 1, 4, item.totalLength);
            out.cell(table, row + 1, 5, item.linearMass);
            out.cell(table, row + 1, 6, item.mass);
        }
        const int total = static_cast<int>(m.rows.size()) + 1;
        QTextCharFormat bold = out.body();
        bold.setFontWeight(QFont::Bold);
        out.cell(table, total, 0, RichText(u"Total de aço"_s), &bold);
        out.cell(table, total, 6, m.steelMass, &bold);
    }
    out.paragraph(u"Contas:"_s, true);
    for (const RichText &line : m.working)
        out.formulaLine(line);
    out.paragraph(u"Hipóteses:"_s, true);
    // The report's own sentences, written so that no word of them reads as a
    // symbol: their symbols take their subscripts.
    for (const QString &assumption : m.assumptions)
        out.bullet(formulaText(assumption));
    out.paragraph(m.leftOut);
}

void writeConstants(ReportWriter &out, const ReportContent &content)
{
    out.heading(u"%1. Constantes do método"_s.arg(kChecksSectionNumber + 2), 1);
    out.paragraph(u"A origem ou o significado de cada constante das fórmulas:"_s, true);
    QTextTable *table = out.table({{u"Constante"_s, 16}, {u"Onde entra"_s, 18}, {u"Origem e significado"_s, 66}},
                                  static_cast<int>(content.constants.size()),
                                  u"%1. Constantes do método (continuação)"_s.arg(kChecksSectionNumber + 2));
    for (int row = 0; row < content.constants.size(); ++row) {
        const ConstantRow &constant = content.constants[row];
        out.cell(table, row + 1, 0, RichText(constant.constant));
        out.cell(table, row + 1, 1, constant.where);
        out.cell(table, row + 1, 2, formulaText(constant.meaning));
    }
}

void writeReport(ReportWriter &out, const ReportContent &content, const Identification &identification,
                 const QDateTime &issuedAt, QSizeF figureSize)
{
    writeFirstPage(out, content, identification, issuedAt);
    writeData(out, content);

    out.heading(u"2. Esquema da estaca e do bloco"_s, 1);
    out.figure(figureSize);
    out.paragraph(u"Figura 1 — Elevação e planta do bloco com as dimensões dadas, sem escala; seção transversal da "
                  "estaca em escala. N.T.: nível do terreno."_s,
                  false, &out.small());

    out.heading(u"3. Convenções numéricas"_s, 1);
    for (const QString &convention : content.conventions)
        out.paragraph(convention);

    out.heading(u"4. Capacidade de carga geotécnica"_s, 1);
    out.paragraph(u"Método de Skempton para argilas, com a coesão obtida do N SPT. Áreas em cm², coesões em kPa, "
                  "cargas em kN."_s,
                  true);
    writeSteps(out, content.geotechnicalSteps, u"4. Capacidade de carga geotécnica (continuação)"_s);

    out.heading(u"5. Dimensionamento estrutural"_s, 1);
    out.paragraph(u"Valores de cálculo da ABNT NBR 6118:2014."_s, true);
    writeSteps(out, content.structuralSteps, u"5. Dimensionamento estrutural (continuação)"_s);

    writeResults(out, content);
    writeChecks(out, content);
    writeMaterials(out, content);
    writeConstants(out, content);

    out.heading(u"%1. Referências"_s.arg(kChecksSectionNumber + 3), 1);
    for (const RichText &reference : content.references)
        out.paragraph(reference);
}

// A stretch of the laid-out document, top to bottom in document coordinates,
// that no page break may cut.
struct KeepTogether {
    double top = 0;
    double bottom = 0;
};

// Where a table lies and where its header row ends, for the pages it runs on to.
struct TableBand {
    double top = 0;
    double headerBottom = 0;
    double bottom = 0;
    QString continuation;
};

struct LayoutFacts {
    QList<KeepTogether> stretches;
    QList<TableBand> tables;
    QList<double> pageBreaks; // tops of the blocks that start a page
};

LayoutFacts layoutFacts(const QTextDocument &document, double dotsPerMm)
{
    const double cellMargin = (kCellPaddingMm + kBorderMm) * dotsPerMm;
    const double headingFollowers = 20 * dotsPerMm;
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    LayoutFacts facts;

    // Each item of the root frame: a block, or a table's header and first row.
    struct Item {
        double top;
        double firstUnitBottom;
        bool keepWithNext;
    };
    QList<Item> items;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            const QRectF frame = layout->frameBoundingRect(const_cast<QTextTable *>(table));
            // Row r runs from edges[r] to edges[r + 1]: a cut at an edge cuts no row.
            QList<double> edges;
            double bottom = frame.top();
            for (int row = 0; row < table->rows(); ++row) {
                double top = std::numeric_limits<double>::max();
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
                    bottom = std::max(bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
                }
                edges.append(row == 0 ? frame.top() : top - cellMargin);
            }
            edges.append(bottom + cellMargin);
            for (int row = 0; row < table->rows(); ++row)
                facts.stretches.append({edges[row], edges[row + 1]});
            const int headerRows = table->format().headerRowCount();
            const int firstBody = std::min(headerRows, table->rows() - 1);
            facts.stretches.append({frame.top(), edges[firstBody + 1]});
            items.append({frame.top(), edges[firstBody + 1], false});
            if (headerRows > 0 && table->rows() > 1)
                facts.tables.append(
                    {frame.top(), edges[1], edges.last(), table->format().property(kContinuationProperty).toString()});
            continue;
        }
        const QTextBlock block = it.currentBlock();
        if (!block.isValid())
            continue;
        const QRectF bounds = layout->blockBoundingRect(block);
        facts.stretches.append({bounds.top(), bounds.bottom()});
        if (block.blockFormat().boolProperty(kPageBreakBeforeProperty))
            facts.pageBreaks.append(bounds.top());
        items.append({bounds.top(), bounds.bottom(), block.blockFormat().boolProperty(kKeepWithNextProperty)});
    }
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i].keepWithNext)
            facts.stretches.append({items[i].top, items[i + 1].firstUnitBottom});
    // A heading also keeps a little of what follows it.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].keepWithNext && i + 1 < items.size())
            facts.stretches.append({items[i].top, std::min(items[i + 1].top + headingFollowers,
                                                           std::max(items[i + 1].firstUnitBottom, items[i + 1].top))});
    return facts;
}

struct Page {
    double start = 0;
    double end = 0;
    const TableBand *continued = nullptr; // the table this page takes up again
};

double continuationHeight(const TableBand &band, double dotsPerMm)
{
    return kContinuationCaptionMm * dotsPerMm + (band.headerBottom - band.top);
}

// Where each page starts and ends in the document: as low as the page
// allows, moved up to the top of any stretch that would otherwise be cut. A
// stretch taller than a page is cut where it must.
QList<Page> paginate(const QTextDocument &document, const LayoutFacts &facts, double pageHeight, double dotsPerMm)
{
    const double documentHeight = document.documentLayout()->documentSize().height();
    QList<Page> pages;
    double start = 0;
    while (pages.isEmpty() || start < documentHeight - 1) {
        Page page{start, 0, nullptr};
        for (const TableBand &band : facts.tables)
            if (start > band.headerBottom + 1 && start < band.bottom - 1)
                page.continued = &band;
        const double available = pageHeight - (page.continued ? continuationHeight(*page.continued, dotsPerMm) : 0);
        double end = start + available;
        bool moved = true;
        while (moved) {
            moved = false;
            for (const KeepTogether &stretch : facts.stretches) {
                if (stretch.top > start + 1 && stretch.top < end && stretch.bottom > end) {
                    end = stretch.top;
                    moved = true;
                }
            }
        }
        for (const double pageBreak : facts.pageBreaks)
            if (pageBreak > start + 1 && pageBreak < end)
                end = pageBreak;
        page.end = end;
        pages.append(page);
        start = end;
    }
    return pages;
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

// "Obra: … · Estaca: … · Revisão: …": a blank field is a line to fill in.
QString runningHeader(const Identification &identification)
{
    QStringList parts;
    for (const IdentificationField &field : kIdentificationFields) {
        if (field.key != u"obra" && field.key != u"estaca" && field.key != u"revisao")
            continue;
        const QString value = (identification.*field.member).trimmed();
        parts.append(field.label.toString() + u": "_s + (value.isEmpty() ? QString(14, u'_') : value));
    }
    return parts.join(u"  ·  "_s);
}

void paintHeaderAndFooter(QPainter &painter, const PageFrame &frame, double dotsPerMm, const QString &header,
                          const QDateTime &issuedAt, int page, int pageCount)
{
    const QFont font = reportFont(8);
    painter.setFont(font);
    painter.setPen(kMutedText);
    const double textHeight = 5 * dotsPerMm;
    const QFontMetricsF metrics(font, painter.device());

    const QRectF headerText(frame.header.left(), frame.header.top(), frame.header.width(), textHeight);
    const QString issued = u"Emitida em %1"_s.arg(issuedAt.toString(u"dd/MM/yyyy HH:mm"_s));
    const double room = headerText.width() - metrics.horizontalAdvance(issued) - 4 * dotsPerMm;
    painter.drawText(headerText, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(header, Qt::ElideMiddle, room));
    painter.drawText(headerText, Qt::AlignRight | Qt::AlignVCenter, issued);

    const QRectF footerText(frame.footer.left(), frame.footer.bottom() - textHeight, frame.footer.width(), textHeight);
    painter.drawText(footerText, Qt::AlignRight | Qt::AlignVCenter, u"Página %1 de %2"_s.arg(page).arg(pageCount));
    painter.drawText(footerText, Qt::AlignLeft | Qt::AlignVCenter, programLine());

    QPen rule(kRuleColour);
    rule.setWidthF(0.2 * dotsPerMm);
    painter.setPen(rule);
    painter.drawLine(headerText.bottomLeft() + QPointF(0, 0.8 * dotsPerMm),
                     headerText.bottomRight() + QPointF(0, 0.8 * dotsPerMm));
    painter.drawLine(footerText.topLeft() - QPointF(0, 0.8 * dotsPerMm),
                     footerText.topRight() - QPointF(0, 0.8 * dotsPerMm));
}

void paintContinuation(QPainter &painter, QTextDocument &document, const PageFrame &frame, const TableBand &band,
                       double dotsPerMm)
{
    QFont font = reportFont(kBodyPointSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const double caption = kContinuationCaptionMm * dotsPerMm;
    painter.drawText(QRectF(frame.body.left(), frame.body.top(), frame.body.width(), caption),
                     Qt::AlignLeft | Qt::AlignVCenter, band.continuation);
    painter.save();
    painter.translate(frame.body.left(), frame.body.top() + caption - band.top);
    document.drawContents(&painter, QRectF(0, band.top, frame.body.width(), band.headerBottom - band.top));
    painter.restore();
}

} // namespace

int paintCalculationReport(QPagedPaintDevice &device, const PreparedCalculation &prepared,
                           const Identification &identification, const QLocale &locale, const QDateTime &issuedAt)
{
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    const PageFrame frame = pageFrame(device, dotsPerMm);
    if (frame.body.width() <= 0 || frame.body.height() <= 0)
        return 0;

    const ReportContent content = reportContent(prepared, locale);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(reportFont(kBodyPointSize));
    document.setDocumentMargin(0);
    const double figureWidth = std::min(kFigureWidthMm * dotsPerMm, frame.body.width());
    const QSizeF figureSize(figureWidth, figureWidth * kReportFigureHeight / kReportFigureWidth);
    FigureObject figure(figureSize, content.drawing);
    document.documentLayout()->registerHandler(kFigureObjectType, &figure);
    // The width comes before the text, and the text goes in as one edit, or
    // it is laid out more than once.
    document.setTextWidth(frame.body.width());
    {
        ReportWriter writer(document, dotsPerMm);
        QTextCursor edit(&document);
        edit.beginEditBlock();
        writeReport(writer, content, identification, issuedAt, figureSize);
        edit.endEditBlock();
    }

    // Laid out whole, as one long page, before the first page is painted, so
    // that "de M" is known and the breaks fall between rows.
    const LayoutFacts facts = layoutFacts(document, dotsPerMm);
    const QList<Page> pages = paginate(document, facts, frame.body.height(), dotsPerMm);
    const auto pageCount = static_cast<int>(pages.size());
    const QString header = runningHeader(identification);

    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    for (int index = 0; index < pageCount; ++index) {
        const Page &page = pages[index];
        if (index > 0)
            device.newPage();
        paintHeaderAndFooter(painter, frame, dotsPerMm, header, issuedAt, index + 1, pageCount);
        double reserved = 0;
        if (page.continued) {
            paintContinuation(painter, document, frame, *page.continued, dotsPerMm);
            reserved = continuationHeight(*page.continued, dotsPerMm);
        }
        // A block that only touches the cut belongs to the next page.
        const double bottom = index + 1 < pageCount ? page.end - 1 : page.start + frame.body.height();
        painter.save();
        painter.translate(frame.body.left(), frame.body.top() + reserved - page.start);
        document.drawContents(&painter, QRectF(0, page.start, frame.body.width(), bottom - page.start));
        painter.restore();
    }
    painter.end();
    return pageCount;
}

} // namespace garno7

#include "calculation_report.moc"
