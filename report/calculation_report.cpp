#include "report/calculation_report.h"

#include "report/log_sections.h"
#include "report/page_painter.h"
#include "report/paginator.h"
#include "report/report_content.h"
#include "report/report_sections.h"
#include "report/report_style.h"
#include "report/report_writer.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace garno7 {

int paintCalculationReport(QPagedPaintDevice &device, const PreparedCalculation &prepared,
                           const Identification &typedIdentification, const QLocale &locale, const QDateTime &issuedAt)
{
    // The boring log Nf and Np came from is the reference borehole, where none is named.
    Identification identification = typedIdentification;
    if (identification.sondagem.trimmed().isEmpty() && prepared.soilFromLog)
        identification.sondagem = QString::fromStdString(prepared.soilFromLog->site.log->name);
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    ReportContent content = reportContent(prepared, locale);
    const PageFrame frame = pageFrame(device, dotsPerMm, content.verdict.fails);
    if (frame.body.width() <= 0 || frame.body.height() <= 0)
        return 0;

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDefaultFont(reportFont(kBodyPointSize));
    document.setDocumentMargin(0);
    const double figureWidth = std::min(kFigureWidthMm * dotsPerMm, frame.body.width());
    const QSizeF figureSize(figureWidth, figureWidth * kReportFigureHeight / kReportFigureWidth);
    // Its scales are true on paper.
    content.drawing.paperWidthMm = figureWidth / dotsPerMm;
    FigureObject figure(figureSize, content.drawing);
    document.documentLayout()->registerHandler(kFigureObjectType, &figure);
    std::optional<LogFigureObject> logFigure;
    if (content.boringLog) {
        logFigure.emplace(logFigureSize(frame.body.width(), dotsPerMm), content.boringLog->plot, locale);
        document.documentLayout()->registerHandler(kLogFigureObjectType, &*logFigure);
    }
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
    const RunningHeader header = runningHeader(identification);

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
        // A block that only touches the cut belongs to the next page, but a
        // table cut between two rows keeps the rule that closes its last row.
        double bottom = index + 1 < pageCount ? page.end - 1 : page.start + frame.body.height();
        for (const TableBand &band : facts.tables)
            if (index + 1 < pageCount && band.top < page.end - 1 && page.end + 1 < band.bottom)
                bottom = page.end + 2 * kBorderMm * dotsPerMm;
        painter.save();
        painter.translate(frame.body.left(), frame.body.top() + reserved - page.start);
        document.drawContents(&painter, QRectF(0, page.start, frame.body.width(), bottom - page.start));
        painter.restore();
    }
    painter.end();
    return pageCount;
}

} // namespace garno7
