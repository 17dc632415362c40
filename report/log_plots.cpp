#include "report/log_plots.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QColor kInk(0x22, 0x22, 0x22);
const QColor kGrid(0xd8, 0xd8, 0xd8);
const QColor kBar(0x8c, 0xa6, 0xc4);
const QColor kBarOutline(0x4d, 0x6a, 0x8c);
const QColor kWater(0x00, 0x6e, 0xd2);
const QColor kPileFill(0xa0, 0xa0, 0xa0);
const QColor kCurve(0x1f, 0x4e, 0xa8);
const QColor kLoad(0xc0, 0x1c, 0x1c);
const QColor kPileMark(0x11, 0x11, 0x11);

// Where things are measured from: one line of text, on this device.
struct Measure {
    QFontMetricsF metrics;
    double line;  // a line's height
    double pen;   // a plotted line's width
    double small; // a gap
};

Measure measureOf(const QPainter &painter, const PlotStyle &style)
{
    QFontMetricsF metrics(style.font, painter.device());
    const double line = metrics.height();
    return {metrics, line, std::max(1.0, line * 0.08), line * 0.3};
}

QPen linePen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    return pen;
}

// The depth axis: depths from `top` to `bottom` over `area`'s height.
struct DepthAxis {
    double top = 0;
    double bottom = 1;
    QRectF area;
    double y(double depth) const { return area.top() + (depth - top) / (bottom - top) * area.height(); }
    double pixelsPerMetre() const { return area.height() / (bottom - top); }
};

// The smallest of 1, 2, 5 × 10ⁿ that leaves `room` pixels between ticks.
double tickStep(double pixelsPerUnit, double room, double least)
{
    for (double magnitude = least;; magnitude *= 10)
        for (const double factor : {1.0, 2.0, 5.0})
            if (factor * magnitude * pixelsPerUnit >= room || factor * magnitude > 1e12)
                return factor * magnitude;
}

QString number(double value, const QLocale &locale, int decimals = 2)
{
    // Rounded, trailing zeros dropped, the locale's separator: 3,5 and 12.
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text == u"-0"_s ? u"0"_s : text;
}

void text(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &words,
          const QColor &colour = kInk)
{
    painter.setPen(colour);
    painter.drawText(box, static_cast<int>(alignment) | Qt::TextSingleLine, words);
}

// Text on a white band, for a label drawn over lines, kept within `bounds`.
void labelOnWhite(QPainter &painter, const Measure &m, QPointF anchor, Qt::Alignment alignment, const QString &words,
                  const QColor &colour, const QRectF &bounds)
{
    const double width = std::min(m.metrics.horizontalAdvance(words) + m.small, bounds.width());
    double left = anchor.x();
    if (alignment & Qt::AlignRight)
        left -= width;
    else if (alignment & Qt::AlignHCenter)
        left -= width / 2;
    left = std::clamp(left, bounds.left(), bounds.right() - width);
    const QRectF box(left, anchor.y() - m.line / 2, width, m.line);
    painter.fillRect(box, QColor(255, 255, 255, 220));
    text(painter, box, Qt::AlignCenter, words, colour);
}

// The depth axis at the left of `panel`: the ticks' numbers and the title
// written upwards. `labels` false leaves only the grid lines (the second plot
// reads the depths of the first).
DepthAxis depthAxis(QPainter &painter, const Measure &m, const QRectF &panel, double headerLines, const BoringLog &log,
                    bool labels, const QLocale &locale)
{
    const auto [top, bottom] = plottedDepths(log);
    const double numbers = labels ? m.metrics.horizontalAdvance(u"000"_s) + m.small : m.small;
    const double title = labels ? m.line + m.small : 0;
    DepthAxis axis;
    axis.top = top;
    axis.bottom = bottom;
    // Room on the right for half the last number of the axis across the top.
    const double right = m.metrics.horizontalAdvance(u"00000"_s) / 2;
    axis.area = QRectF(panel.left() + title + numbers, panel.top() + headerLines * m.line,
                       std::max(1.0, panel.width() - title - numbers - right),
                       std::max(1.0, panel.height() - headerLines * m.line - m.line * 0.5));
    const double step = tickStep(axis.pixelsPerMetre(), 1.6 * m.line, 1);
    painter.setFont(painter.font());
    for (double depth = std::ceil(top / step) * step; depth <= bottom + 1e-9; depth += step) {
        const double y = axis.y(depth);
        painter.setPen(linePen(kGrid, m.pen * 0.6));
        painter.drawLine(QPointF(axis.area.left(), y), QPointF(axis.area.right(), y));
        if (labels)
            text(painter, QRectF(panel.left() + title, y - m.line / 2, numbers - m.small, m.line),
                 Qt::AlignRight | Qt::AlignVCenter, number(depth, locale));
    }
    if (labels) {
        painter.save();
        painter.translate(panel.left() + m.line / 2, axis.area.center().y());
        painter.rotate(-90);
        text(painter, QRectF(-axis.area.height() / 2, -m.line / 2, axis.area.height(), m.line), Qt::AlignCenter,
             u"Profundidade (m)"_s);
        painter.restore();
    }
    return axis;
}

// An axis across the top of `area`: ticks from 0 to `maximum` every `step`,
// each number above its tick, and the axis' title above them.
void valueAxis(QPainter &painter, const Measure &m, const QRectF &area, double maximum, double step,
               const QString &title, const QLocale &locale, bool gridLines)
{
    const double labelsY = area.top() - m.line - m.small * 0.5;
    for (double value = 0; value <= maximum + 1e-9 * maximum; value += step) {
        const double x = area.left() + value / maximum * area.width();
        if (gridLines) {
            painter.setPen(linePen(kGrid, m.pen * 0.6));
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        }
        painter.setPen(linePen(kInk, m.pen));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.top() - m.small * 0.6));
        const QString label = number(value, locale);
        const double width = m.metrics.horizontalAdvance(label) + m.small;
        text(painter, QRectF(x - width / 2, labelsY, width, m.line), Qt::AlignCenter, label);
    }
    text(painter, QRectF(area.left(), labelsY - m.line, area.width(), m.line), Qt::AlignCenter, title);
}

void frame(QPainter &painter, const Measure &m, const QRectF &area)
{
    painter.setPen(linePen(kInk, m.pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

constexpr double kHeaderLines = 3.6; // title, axis title, tick numbers and a gap

} // namespace

QColor soilColour(SoilClass soil)
{
    static const std::array<QColor, kSoilClassCount> colours{{
        QColor(0xb8, 0x8a, 0x5c), // argila
        QColor(0xc4, 0x9e, 0x70), // argila siltosa
        QColor(0xcf, 0xad, 0x78), // argila arenosa
        QColor(0x9f, 0xab, 0x78), // silte argiloso
        QColor(0xb3, 0xbd, 0x86), // silte arenoso
        QColor(0xe0, 0xc8, 0x82), // areia argilosa
        QColor(0xe8, 0xd6, 0x96), // areia siltosa
        QColor(0xf2, 0xe2, 0xa6), // areia
    }};
    return colours[static_cast<std::size_t>(soil)];
}

QColor curveColour()
{
    return kCurve;
}

QColor loadColour()
{
    return kLoad;
}

std::pair<double, double> plottedDepths(const BoringLog &log)
{
    if (log.metres.empty())
        return {0, 1};
    const double top = std::min(0.0, std::floor(logTop(log)));
    const double bottom = std::max(top + 1, std::ceil(logBottom(log) - kDepthTolerance));
    return {top, bottom};
}

void paintLogProfile(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                     const QLocale &locale)
{
    if (plot.log.metres.empty() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    const Measure m = measureOf(painter, style);

    QString title = u"Sondagem "_s + QString::fromStdString(plot.log.name);
    if (!plot.log.waterLevel)
        title += u" (NA não encontrado)"_s;
    text(painter, QRectF(target.left(), target.top(), target.width(), m.line), Qt::AlignCenter, title);

    const DepthAxis axis = depthAxis(painter, m, target, kHeaderLines, plot.log, true, locale);
    const QRectF &area = axis.area;
    // The soil, the pile and N, left to right.
    const double soilWidth = std::min(area.width() * 0.22, m.line * 5);
    // The pile is as wide as its diameter at the depths' scale, within a
    // quarter of the plot.
    const double pileDiameter = plot.pile ? plot.pile->diameter * axis.pixelsPerMetre() : 0;
    const double pileWidth = std::min(area.width() * 0.25, std::max(m.line * 1.2, pileDiameter + m.line * 0.8));
    const QRectF soil(area.left(), area.top(), soilWidth, area.height());
    const QRectF pileColumn(soil.right(), area.top(), pileWidth, area.height());
    const QRectF bars(pileColumn.right(), area.top(), std::max(1.0, area.right() - pileColumn.right()), area.height());

    // The soil of each metre, its class named where a run of one class leaves room.
    const std::vector<LogMetre> &metres = plot.log.metres;
    for (std::size_t first = 0; first < metres.size();) {
        std::size_t end = first + 1;
        while (end < metres.size() && metres[end].soil == metres[first].soil)
            ++end;
        const QRectF layer(soil.left(), axis.y(metres[first].depth - 1), soil.width(),
                           axis.y(metres[end - 1].depth) - axis.y(metres[first].depth - 1));
        painter.fillRect(layer, soilColour(metres[first].soil));
        painter.setPen(linePen(kInk, m.pen * 0.6));
        painter.drawLine(layer.bottomLeft(), layer.bottomRight());
        const QString name = QString::fromUtf8(soilClassInfo(metres[first].soil).name.data(),
                                               static_cast<qsizetype>(soilClassInfo(metres[first].soil).name.size()));
        const QString shown = m.metrics.elidedText(name, Qt::ElideRight, layer.width() - m.small);
        if (layer.height() >= m.line && !shown.isEmpty())
            text(painter, layer.adjusted(m.small / 2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
        first = end;
    }

    // N of each metre as a bar, with the log's notation at its end.
    const double maximumN = kLargestN;
    const double nStep = tickStep(bars.width() / maximumN, m.metrics.horizontalAdvance(u"00"_s) + m.line, 10);
    valueAxis(painter, m, bars, maximumN, nStep, u"N (golpes/30 cm)"_s, locale, true);
    const auto xOfN = [&](double N) { return bars.left() + N / maximumN * bars.width(); };
    const double rowHeight = axis.pixelsPerMetre();
    const std::size_t labelEvery = static_cast<std::size_t>(std::ceil(m.line * 0.95 / std::max(rowHeight, 1e-9)));
    for (std::size_t i = 0; i < metres.size(); ++i) {
        const LogMetre &metre = metres[i];
        const double top = axis.y(metre.depth - 1);
        const double bottom = axis.y(metre.depth);
        const QRectF bar(bars.left(), top + rowHeight * 0.12, xOfN(metre.N) - bars.left(), rowHeight * 0.76);
        painter.setPen(linePen(kBarOutline, m.pen * 0.6));
        painter.setBrush(kBar);
        painter.drawRect(bar);
        if (i % std::max<std::size_t>(labelEvery, 1) != 0)
            continue;
        const QString notation = QString::fromStdString(blowCountText(metre));
        const double width = m.metrics.horizontalAdvance(notation) + m.small;
        const bool inside = bar.right() + width > bars.right();
        text(painter,
             QRectF(inside ? bar.right() - width : bar.right() + m.small / 2, (top + bottom - m.line) / 2, width,
                    m.line),
             inside ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter, notation);
    }
    frame(painter, m, soil);
    frame(painter, m, bars);

    // The pile to scale, its width too where the depth scale leaves it a line.
    if (plot.pile) {
        const double width =
            std::clamp(plot.pile->diameter * axis.pixelsPerMetre(), m.pen * 2, pileColumn.width() - m.small);
        const QRectF pile(pileColumn.center().x() - width / 2, axis.y(plot.pile->head), width,
                          axis.y(plot.pile->tip) - axis.y(plot.pile->head));
        painter.setPen(linePen(kInk, m.pen));
        painter.setBrush(kPileFill);
        painter.drawRect(pile);
        labelOnWhite(painter, m, QPointF(bars.left() + m.small, pile.bottom()), Qt::AlignLeft,
                     u"ponta %1 m"_s.arg(number(plot.pile->tip, locale)), kInk, bars);
    }

    // The water level across the soil and the bars.
    if (plot.log.waterLevel) {
        const double y = axis.y(*plot.log.waterLevel);
        painter.setPen(linePen(kWater, m.pen * 1.4, Qt::DashLine));
        painter.drawLine(QPointF(soil.left(), y), QPointF(bars.right(), y));
        const double side = m.line * 0.55;
        const QPointF at(soil.right() - side, y);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kWater);
        painter.drawPolygon(QPolygonF{{at, at + QPointF(-side / 2, -side * 0.8), at + QPointF(side / 2, -side * 0.8)}});
        labelOnWhite(painter, m, QPointF(bars.right() - m.small, y - m.line * 0.6), Qt::AlignRight,
                     u"NA %1 m"_s.arg(number(*plot.log.waterLevel, locale)), kWater, bars);
    }
    painter.restore();
}

void paintCapacityCurve(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                        const QLocale &locale)
{
    if (plot.log.metres.empty() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    const Measure m = measureOf(painter, style);

    const QString title =
        plot.curveDiameter > 0
            ? u"Capacidade ao longo da profundidade, Be = %1 cm"_s.arg(number(plot.curveDiameter, locale))
            : u"Capacidade ao longo da profundidade"_s;
    text(painter, QRectF(target.left(), target.top(), target.width(), m.line), Qt::AlignCenter,
         m.metrics.elidedText(title, Qt::ElideRight, target.width()));
    const DepthAxis axis = depthAxis(painter, m, target, kHeaderLines, plot.log, false, locale);
    const QRectF &area = axis.area;

    double largest = plot.P.value_or(0);
    for (const CapacityAtLength &point : plot.curve)
        largest = std::max(largest, point.capacity.Pa);
    if (!(largest > 0))
        largest = 100;
    const double labelRoom = m.metrics.horizontalAdvance(number(largest * 2, locale)) + m.line;
    const double step = tickStep(area.width() / largest, labelRoom, 1);
    const double maximum = std::ceil(largest * 1.05 / step) * step;
    valueAxis(painter, m, area, maximum, step, u"Pa (kN)"_s, locale, true);
    const auto at = [&](double Pa, double depth) {
        return QPointF(area.left() + Pa / maximum * area.width(), axis.y(depth));
    };

    if (plot.curve.empty()) {
        text(painter, area, Qt::AlignCenter, u"Digite Be para ver a capacidade"_s);
    } else {
        QPolygonF line;
        for (const CapacityAtLength &point : plot.curve)
            line.append(at(point.capacity.Pa, point.tip));
        painter.setPen(linePen(kCurve, m.pen * 1.8));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }

    if (plot.P && *plot.P > 0) {
        const double x = at(*plot.P, 0).x();
        painter.setPen(linePen(kLoad, m.pen * 1.4, Qt::DashLine));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        labelOnWhite(painter, m, QPointF(x, area.top() + m.line * 0.7), Qt::AlignHCenter,
                     u"P = %1 kN"_s.arg(number(*plot.P, locale, 0)), kLoad, area);
        // The first length that carries P, as Dimensionar takes it.
        const auto carries = std::find_if(plot.curve.begin(), plot.curve.end(),
                                          [&](const CapacityAtLength &point) { return point.capacity.Pa >= *plot.P; });
        if (carries != plot.curve.end()) {
            const QPointF point = at(carries->capacity.Pa, carries->tip);
            painter.setPen(linePen(kLoad, m.pen));
            painter.drawLine(QPointF(area.left(), point.y()), QPointF(area.right(), point.y()));
            const bool left = point.x() > area.center().x();
            labelOnWhite(painter, m,
                         QPointF(left ? point.x() - m.small : point.x() + m.small, point.y() + m.line * 0.6),
                         left ? Qt::AlignRight : Qt::AlignLeft,
                         u"Pa ≥ P com De = %1 m"_s.arg(number(carries->length, locale)), kLoad, area);
        }
    }

    if (plot.atPile) {
        const QPointF point = at(plot.atPile->capacity.Pa, plot.atPile->tip);
        const double radius = m.line * 0.28;
        painter.setPen(linePen(Qt::white, m.pen));
        painter.setBrush(kPileMark);
        painter.drawEllipse(point, radius, radius);
        const bool left = point.x() > area.center().x();
        labelOnWhite(painter, m,
                     QPointF(left ? point.x() - radius * 2 : point.x() + radius * 2, point.y() - m.line * 0.7),
                     left ? Qt::AlignRight : Qt::AlignLeft,
                     u"estaca: Pa = %1 kN"_s.arg(number(plot.atPile->capacity.Pa, locale, 0)), kPileMark, area);
    }
    frame(painter, m, area);
    painter.restore();
}

void paintLogPlots(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                   const QLocale &locale)
{
    const double gap = QFontMetricsF(style.font, painter.device()).height();
    const double width = (target.width() - gap) / 2;
    paintLogProfile(painter, QRectF(target.left(), target.top(), width, target.height()), plot, style, locale);
    paintCapacityCurve(painter, QRectF(target.left() + width + gap, target.top(), width, target.height()), plot, style,
                       locale);
}

} // namespace garno7
