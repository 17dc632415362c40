#pragma once

// The report's document writer: headings, paragraphs, tables with their
// continuation titles, formula lines and the drawing, appended front to
// back with one cursor.

#include "calc/design_checks.h"
#include "report/pile_figure.h"
#include "report/report_style.h"
#include "report/rich_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QObject>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <limits>

namespace garno7 {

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
        insert(cursor_, RichText(QStringLiteral("• ")) + text, body_);
    }

    // A figure painted by the document's handler of `objectType`.
    void figure(QSizeF size, int objectType = kFigureObjectType)
    {
        QTextBlockFormat format = blockFormat(1, 1);
        format.setAlignment(Qt::AlignHCenter);
        format.setProperty(kKeepWithNextProperty, true); // with its caption
        newBlock(format);
        QTextCharFormat object;
        object.setObjectType(objectType);
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), object);
        (void)size;
    }

    // A table with a header row, `rows` rows below it; the header row is
    // repeated with "(continuação)" on every page the table runs on to.
    // `ruled`: single rules between the cells and round the table (the
    // borders collapsed, so that two cells never draw two lines side by
    // side); else no rule at all, for a layout in columns.
    QTextTable *table(const QList<Column> &columns, int rows, const QString &continuation, bool header = true,
                      bool ruled = true)
    {
        QTextTableFormat format;
        format.setHeaderRowCount(header ? 1 : 0);
        if (ruled) {
            format.setBorder(mm(kBorderMm));
            format.setBorderBrush(kBorderColour);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderCollapse(true);
        } else {
            format.setBorder(0);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
        }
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
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                if (row < headerRows)
                    cellFormat.setBackground(kHeaderBackground);
                if (ruled) {
                    // Collapsed, a cell's rule is the one its neighbour would draw.
                    cellFormat.setBorder(mm(kBorderMm));
                    cellFormat.setBorderBrush(kBorderColour);
                    cellFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                }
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

inline QTextCharFormat statusFormat(const ReportWriter &writer, CheckStatus status)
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

} // namespace garno7
