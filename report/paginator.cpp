#include "report/paginator.h"

#include "report/report_style.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <functional>

namespace garno7 {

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
        if (block.blockFormat().headingLevel() == 1) {
            if (!facts.sections.isEmpty())
                facts.sections.last().bottom = bounds.top();
            facts.sections.append({bounds.top(), layout->documentSize().height()});
        }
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

double continuationHeight(const TableBand &band, double dotsPerMm)
{
    return kContinuationCaptionMm * dotsPerMm + (band.headerBottom - band.top);
}

namespace {

const TableBand *continuedAt(const LayoutFacts &facts, double start)
{
    const TableBand *continued = nullptr;
    for (const TableBand &band : facts.tables)
        if (start > band.headerBottom + 1 && start < band.bottom - 1)
            continued = &band;
    return continued;
}

// A last page holding only a few lines (the tail of a table, the last
// references) takes more from the page before: the cut between them moves
// up to the lowest place no stretch spans that leaves the last page at least
// kLeastLastPageShare full, as long as all that follows still fits it.
void balanceLastPage(QList<Page> &pages, const QList<KeepTogether> &stretches, const LayoutFacts &facts,
                     double documentHeight, double pageHeight, double dotsPerMm)
{
    if (pages.size() < 2)
        return;
    Page &before = pages[pages.size() - 2];
    Page &last = pages.last();
    const double least = kLeastLastPageShare * pageHeight;
    if (documentHeight - last.start >= least)
        return;
    for (const double pageBreak : facts.pageBreaks)
        if (pageBreak > before.start + 1 && pageBreak <= last.start + 1)
            return; // the last page starts where a page must
    QList<double> cuts;
    for (const KeepTogether &stretch : stretches)
        if (stretch.top > before.start + 1 && stretch.top < last.start - 1 && stretch.top <= documentHeight - least)
            cuts.append(stretch.top);
    std::sort(cuts.begin(), cuts.end(), std::greater<>());
    for (const double cut : cuts) {
        const bool spanned = std::any_of(stretches.begin(), stretches.end(), [cut](const KeepTogether &stretch) {
            return stretch.top < cut - 1 && stretch.bottom > cut + 1;
        });
        if (spanned)
            continue;
        const TableBand *continued = continuedAt(facts, cut);
        const double room = pageHeight - (continued ? continuationHeight(*continued, dotsPerMm) : 0);
        if (documentHeight - cut > room)
            return;
        before.end = cut;
        last.start = cut;
        last.continued = continued;
        return;
    }
}

} // namespace

// Where each page starts and ends in the document: as low as the page
// allows, moved up to the top of any stretch that would otherwise be cut. A
// stretch taller than a page is cut where it must.
QList<Page> paginate(const QTextDocument &document, const LayoutFacts &facts, double pageHeight, double dotsPerMm)
{
    const double documentHeight = document.documentLayout()->documentSize().height();
    // The last section, when short (the references), is not split: its
    // tail alone would open the last page. Elsewhere a section runs on.
    QList<KeepTogether> stretches = facts.stretches;
    if (!facts.sections.isEmpty() &&
        facts.sections.last().bottom - facts.sections.last().top <= kShortSectionShare * pageHeight)
        stretches.append(facts.sections.last());
    QList<Page> pages;
    double start = 0;
    while (pages.isEmpty() || start < documentHeight - 1) {
        Page page{start, 0, continuedAt(facts, start)};
        const double available = pageHeight - (page.continued ? continuationHeight(*page.continued, dotsPerMm) : 0);
        double end = start + available;
        bool moved = true;
        while (moved) {
            moved = false;
            for (const KeepTogether &stretch : stretches) {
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
    balanceLastPage(pages, stretches, facts, documentHeight, pageHeight, dotsPerMm);
    return pages;
}

} // namespace garno7
