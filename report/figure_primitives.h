#pragma once

// The line work both drawings of the pile are made of: pens, arrowheads,
// dimension lines and labels with their subscripts, in a logical frame
// scaled onto any paint device.

#include "report/pile_figure.h"
#include "report/rich_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace garno7::figure {

// Widths in the logical frame, so the lines keep their weight when the
// drawing is scaled onto paper.
inline constexpr double kOutlineWidth = 1.6;
inline constexpr double kThinWidth = 1.0;
inline constexpr double kArrowLength = 7;
inline constexpr double kArrowHalfWidth = 2.5;
inline constexpr int kTextPixels = 12;
inline constexpr int kIndexPixels = 8;

inline QPen pen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen result(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    result.setCosmetic(false);
    return result;
}

inline QFont figureFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    // As in the report's text: letters kept apart for a PDF reader.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return font;
}

inline void arrowHead(QPainter &painter, QPointF tip, QPointF from, const QColor &color)
{
    const QPointF direction = tip - from;
    const double length = std::hypot(direction.x(), direction.y());
    if (length == 0)
        return;
    const QPointF along = direction / length;
    const QPointF across{-along.y(), along.x()};
    const QPointF base = tip - along * kArrowLength;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(QPolygonF{{tip, base + across * kArrowHalfWidth, base - across * kArrowHalfWidth}});
    painter.restore();
}

// A dimension line with an arrowhead at each end.
inline void dimensionLine(QPainter &painter, const FigureColours &colours, QPointF from, QPointF to)
{
    painter.setPen(pen(colours.dimension, kThinWidth));
    painter.drawLine(from, to);
    arrowHead(painter, from, to, colours.dimension);
    arrowHead(painter, to, from, colours.dimension);
}

inline void extensionLine(QPainter &painter, const FigureColours &colours, QPointF from, QPointF to)
{
    painter.setPen(pen(colours.dimension, kThinWidth * 0.7));
    painter.drawLine(from, to);
}

// Text with its subscripts, centred on `anchor` or hanging from its left or
// right, vertically centred on it.
// `background`: the box behind the text filled first, so that no line
// drawn before runs through it.
inline void label(QPainter &painter, const FigureColours &colours, QPointF anchor, const RichText &text,
                  Qt::Alignment horizontal = Qt::AlignHCenter, const QColor *background = nullptr)
{
    // Indices are the label's own face drawn smaller: a face of another size
    // would be one more font to load before the window's first frame.
    constexpr double indexScale = double(kIndexPixels) / kTextPixels;
    const QFont font = figureFont(kTextPixels);
    const QFontMetricsF metrics(font, painter.device());
    auto scaleOf = [](const TextRun &run) { return run.style & (kSubscript | kSuperscript) ? indexScale : 1.0; };
    double width = 0;
    for (const TextRun &run : text.runs())
        width += metrics.horizontalAdvance(run.text) * scaleOf(run);
    double x = anchor.x() - width / 2;
    if (horizontal & Qt::AlignLeft)
        x = anchor.x();
    else if (horizontal & Qt::AlignRight)
        x = anchor.x() - width;
    const double baseline = anchor.y() + (metrics.ascent() - metrics.descent()) / 2;
    if (background)
        painter.fillRect(QRectF(x - 1, baseline - metrics.ascent(), width + 2, metrics.ascent() + metrics.descent()),
                         *background);
    painter.setPen(colours.text);
    painter.setFont(font);
    for (const TextRun &run : text.runs()) {
        const double scale = scaleOf(run);
        const double shift = run.style & kSubscript ? 3 : run.style & kSuperscript ? -5 : 0;
        painter.save();
        painter.translate(x, baseline + shift);
        painter.scale(scale, scale);
        painter.drawText(QPointF(0, 0), run.text);
        painter.restore();
        x += metrics.horizontalAdvance(run.text) * scale;
    }
}

// Draws from here on in a logical frame of `size`, scaled to fit `target`
// in proportion and centred in it.
inline void enterFrame(QPainter &painter, const QRectF &target, QSizeF size)
{
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.translate(target.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2));
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace garno7::figure
