#include "report/page_painter.h"

#include "report/report_style.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace garno7 {

PageFrame pageFrame(const QPagedPaintDevice &device, double dotsPerMm, bool marked)
{
    const QMarginsF deviceMargins = device.pageLayout().margins(QPageLayout::Millimeter);
    const double left = std::max(0.0, kMarginLeftMm - deviceMargins.left()) * dotsPerMm;
    const double right = std::max(0.0, kMarginRightMm - deviceMargins.right()) * dotsPerMm;
    const double top = std::max(0.0, kMarginTopMm - deviceMargins.top()) * dotsPerMm;
    const double bottom = std::max(0.0, kMarginBottomMm - deviceMargins.bottom()) * dotsPerMm;
    const QRectF inside = QRectF(0, 0, device.width(), device.height()).adjusted(left, top, -right, -bottom);

    PageFrame frame;
    frame.header = QRectF(inside.left(), inside.top(), inside.width(), kHeaderHeightMm * dotsPerMm);
    double bodyTop = frame.header.bottom();
    if (marked) {
        frame.mark = QRectF(inside.left(), bodyTop, inside.width(), kMarkHeightMm * dotsPerMm);
        bodyTop = frame.mark.bottom() + kMarkGapMm * dotsPerMm;
    }
    frame.footer = QRectF(inside.left(), inside.bottom() - kFooterHeightMm * dotsPerMm, inside.width(),
                          kFooterHeightMm * dotsPerMm);
    frame.body = QRectF(QPointF(inside.left(), bodyTop), frame.footer.topRight());
    return frame;
}

RunningHeader runningHeader(const Identification &identification)
{
    auto part = [](const QString &label, const QString &value) {
        const QString text = value.trimmed();
        return label + u": "_s + (text.isEmpty() ? QString(14, u'_') : text);
    };
    return {part(u"Obra"_s, identification.obra), part(u"Estaca"_s, identification.estaca),
            part(u"Revisão"_s, identification.revisao)};
}

QString fittedHeader(const RunningHeader &header, const QFontMetricsF &metrics, double room)
{
    const QString separator = u"  ·  "_s;
    auto width = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    // A part cut to `space`, or nothing when not even its label and "…" fit.
    auto cut = [&](const QString &part, double space) {
        if (width(part) <= space)
            return part;
        const qsizetype colon = part.indexOf(u": "_s) + 2;
        const QString label = part.first(colon);
        const QString value = metrics.elidedText(part.sliced(colon), Qt::ElideRight, space - width(label));
        return value.isEmpty() || value == u"…"_s ? QString() : label + value;
    };
    // The revision takes what the works' name leaves, and at least a fifth
    // of the line when both are long.
    const double afterPile = room - width(header.pile + separator);
    const double revisionRoom = std::min(afterPile, std::max(0.2 * room, afterPile - width(header.works + separator)));
    const QString revision = cut(header.revision, revisionRoom);
    QString pileAndRevision = header.pile;
    if (!revision.isEmpty())
        pileAndRevision += separator + revision;
    const QString works = cut(header.works, room - width(separator + pileAndRevision));
    return works.isEmpty() ? pileAndRevision : works + separator + pileAndRevision;
}

void paintHeaderAndFooter(QPainter &painter, const PageFrame &frame, double dotsPerMm, const RunningHeader &header,
                          const QDateTime &issuedAt, int page, int pageCount)
{
    painter.setPen(kMutedText);
    const double textHeight = 5 * dotsPerMm;
    const QRectF headerText(frame.header.left(), frame.header.top(), frame.header.width(), textHeight);
    const QString issued = u"Emitida em %1"_s.arg(issuedAt.toString(u"dd/MM/yyyy HH:mm"_s));
    // A pile's name too long for the line at 8 points is set smaller, never cut.
    QFont font = reportFont(kHeaderPointSize);
    double room = 0;
    for (double points = kHeaderPointSize;; points -= 0.5) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font, painter.device());
        room = headerText.width() - metrics.horizontalAdvance(issued) - 4 * dotsPerMm;
        if (metrics.horizontalAdvance(header.pile) <= room || points <= kSmallestHeaderPointSize)
            break;
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.drawText(headerText, Qt::AlignLeft | Qt::AlignVCenter, fittedHeader(header, metrics, room));
    painter.drawText(headerText, Qt::AlignRight | Qt::AlignVCenter, issued);

    painter.setFont(reportFont(kHeaderPointSize));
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

    if (!frame.mark.isEmpty()) {
        painter.fillRect(frame.mark, kFailsColour);
        QFont bold = reportFont(kBodyPointSize + 1);
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::white);
        painter.drawText(frame.mark, Qt::AlignCenter, kFailingMark.toString());
    }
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
    // From just above the table's top, for the rule drawn on it.
    const double rule = 0.6 * dotsPerMm;
    document.drawContents(&painter,
                          QRectF(0, band.top - rule, frame.body.width(), band.headerBottom - band.top + rule));
    painter.restore();
}

} // namespace garno7
