#include "report/page_painter.h"

#include "report/report_style.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace garno7 {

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

} // namespace garno7
