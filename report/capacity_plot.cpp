// The capacity along the depth: each method's allowable load against the
// tip's depth, told apart by line style and marker as well as colour (a
// page printed in grey or a reader who tells no colours still reads them),
// with a legend where the lines leave room, the load P and the first length
// whose adopted Pa carries it, and the pile's own point.

#include "report/log_plots.h"
#include "report/plot_frame.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {

using namespace plotting;

namespace {

const QColor kLoad(0xc0, 0x1c, 0x1c);
const QColor kPileMark(0x11, 0x11, 0x11);

enum class Marker { Circle, Square, Triangle };

struct MethodStyle {
    QColor colour;
    Qt::PenStyle line;
    Marker marker;
};

const MethodStyle &styleOf(CapacityMethod method)
{
    static const std::array<MethodStyle, kCapacityMethodCount> styles{{
        {QColor(0x1f, 0x4e, 0xa8), Qt::SolidLine, Marker::Circle},     // Skempton
        {QColor(0x00, 0x80, 0x6a), Qt::DashLine, Marker::Square},      // Décourt-Quaresma
        {QColor(0x8a, 0x3f, 0xa8), Qt::DashDotLine, Marker::Triangle}, // Aoki-Velloso
    }};
    return styles[static_cast<std::size_t>(method)];
}

QString methodName(CapacityMethod method)
{
    const std::string_view name = methodInfo(method).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// A hollow marker, white inside so that it reads over the other lines.
void drawMarker(QPainter &painter, const Measure &m, Marker marker, QPointF centre, const QColor &colour)
{
    const double half = m.line * 0.22;
    painter.setPen(linePen(colour, m.pen * 1.2));
    painter.setBrush(Qt::white);
    switch (marker) {
    case Marker::Circle:
        painter.drawEllipse(centre, half, half);
        break;
    case Marker::Square:
        painter.drawRect(QRectF(centre.x() - half, centre.y() - half, 2 * half, 2 * half));
        break;
    case Marker::Triangle:
        painter.drawPolygon(QPolygonF{centre + QPointF(0, -half * 1.2), centre + QPointF(half * 1.1, half * 0.8),
                                      centre + QPointF(-half * 1.1, half * 0.8)});
        break;
    }
}

// A sample of the method's line with its marker, as the legend shows it.
void drawSample(QPainter &painter, const Measure &m, CapacityMethod method, const QRectF &box)
{
    const MethodStyle &style = styleOf(method);
    painter.setPen(linePen(style.colour, m.pen * 1.8, style.line));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    drawMarker(painter, m, style.marker, box.center(), style.colour);
}

bool isMetreBottom(double depth)
{
    return std::fabs(depth - std::round(depth)) <= kDepthTolerance;
}

// The adopted method's Pa at a point, as the verdict reads it there.
double adoptedAllowable(const CapacityPoint &point, CapacityCriterion criterion)
{
    return adoptedCapacity(point.methods, criterion).allowable;
}

} // namespace

QColor curveColour(CapacityMethod method)
{
    return styleOf(method).colour;
}

QColor loadColour()
{
    return kLoad;
}

void paintCapacityCurve(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                        const QLocale &locale)
{
    if (plot.log.metres.empty() || target.width() <= 0 || target.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(style.font);
    const Measure m = measureOf(painter, style.font);

    const QString title =
        plot.curveDiameter > 0
            ? u"Capacidade ao longo da profundidade, Be = %1 cm"_s.arg(number(plot.curveDiameter, locale))
            : u"Capacidade ao longo da profundidade"_s;
    text(painter, QRectF(target.left(), target.top(), target.width(), m.line), Qt::AlignCenter,
         m.metrics.elidedText(title, Qt::ElideRight, target.width()));
    const DepthAxis axis = depthAxis(painter, m, target, kHeaderLines, plot.log, false, locale);
    const QRectF &area = axis.area;

    double largest = plot.P.value_or(0);
    for (const CapacityPoint &point : plot.curve)
        for (const MethodCapacity &method : point.methods.byMethod)
            if (method.known())
                largest = std::max(largest, method.allowable);
    if (!(largest > 0))
        largest = 100;
    const double labelRoom = m.metrics.horizontalAdvance(number(largest * 2, locale)) + m.line;
    const double step = tickStep(area.width() / largest, labelRoom, 1);
    const double maximum = std::ceil(largest * 1.05 / step) * step;
    valueAxis(painter, m, area, maximum, step, u"Pa (kN)"_s, locale, true);
    const auto at = [&](double Pa, double depth) {
        return QPointF(area.left() + Pa / maximum * area.width(), axis.y(depth));
    };

    // Where the labels go, worked out first so that the legend can keep off them.
    const bool load = plot.P && *plot.P > 0;
    const double loadX = load ? at(*plot.P, 0).x() : 0;
    const QString loadText = load ? u"P = %1 kN"_s.arg(number(*plot.P, locale, 0)) : QString();
    const QPointF loadAnchor(loadX, area.top() + m.line * 0.7);
    // The first length whose adopted Pa carries P, as Dimensionar takes it.
    const auto carries = std::find_if(plot.curve.begin(), plot.curve.end(), [&](const CapacityPoint &point) {
        return load && adoptedAllowable(point, plot.criterion) >= *plot.P;
    });
    std::optional<QPointF> carrying;
    QString carryingText;
    if (carries != plot.curve.end()) {
        carrying = at(adoptedAllowable(*carries, plot.criterion), carries->tipDepth);
        carryingText = u"Pa,adot ≥ P com De = %1 m"_s.arg(number(carries->length, locale));
    }
    std::optional<QPointF> pilePoint;
    QString pileText;
    if (plot.atPile) {
        const MethodCapacity &adopted = adoptedCapacity(plot.atPile->methods, plot.criterion);
        if (adopted.known()) {
            pilePoint = at(adopted.allowable, plot.atPile->tipDepth);
            pileText =
                u"estaca: Pa,adot = %1 kN (%2)"_s.arg(number(adopted.allowable, locale, 0), methodName(adopted.method));
        }
    }
    const auto sideLabel = [&](QPointF point, double gap, double below) {
        const bool left = point.x() > area.center().x();
        return std::pair{QPointF(left ? point.x() - gap : point.x() + gap, point.y() + below),
                         left ? Qt::AlignRight : Qt::AlignLeft};
    };
    const double pileRadius = m.line * 0.28;
    std::pair<QPointF, Qt::Alignment> carryingLabel, pileLabel;
    if (carrying)
        carryingLabel = sideLabel(*carrying, m.small, m.line * 0.6);
    if (pilePoint) {
        // Above its point, or below where it would hide the length that carries P.
        pileLabel = sideLabel(*pilePoint, pileRadius * 2, -m.line * 0.7);
        if (carrying && labelBox(m, pileLabel.first, pileLabel.second, pileText, area)
                            .intersects(labelBox(m, carryingLabel.first, carryingLabel.second, carryingText, area)))
            pileLabel = sideLabel(*pilePoint, pileRadius * 2, m.line * 0.7);
    }

    // The lines, Skempton's, the program's own method, drawn last, on top.
    std::array<QPolygonF, kCapacityMethodCount> drawn;
    const double metresPerMarker = std::ceil(m.line * 1.3 / std::max(axis.pixelsPerMetre(), 1e-9));
    if (plot.curve.empty()) {
        text(painter, area, Qt::AlignCenter, u"Digite Be para ver a capacidade"_s);
    } else {
        for (const CapacityMethod method :
             {CapacityMethod::AokiVelloso, CapacityMethod::DecourtQuaresma, CapacityMethod::Skempton}) {
            const MethodStyle &look = styleOf(method);
            painter.setPen(linePen(look.colour, m.pen * 1.8, look.line));
            painter.setBrush(Qt::NoBrush);
            QPolygonF run; // a method not worked out at a length breaks its line there
            const auto flush = [&] {
                if (run.size() > 1)
                    painter.drawPolyline(run);
                run.clear();
            };
            for (const CapacityPoint &point : plot.curve) {
                const MethodCapacity &figures = point.methods[method];
                if (!figures.known()) {
                    flush();
                    continue;
                }
                run.append(at(figures.allowable, point.tipDepth));
                drawn[static_cast<std::size_t>(method)].append(run.back());
            }
            flush();
        }
        // Each method's marker at the bottom of every metre, or of every few
        // where the metres lie closer than the markers are wide.
        for (const CapacityMethod method :
             {CapacityMethod::AokiVelloso, CapacityMethod::DecourtQuaresma, CapacityMethod::Skempton})
            for (const CapacityPoint &point : plot.curve) {
                const MethodCapacity &figures = point.methods[method];
                const double metre = std::round(point.tipDepth);
                if (figures.known() && isMetreBottom(point.tipDepth) &&
                    std::fmod(metre - axis.top, metresPerMarker) == 0)
                    drawMarker(painter, m, styleOf(method).marker, at(figures.allowable, point.tipDepth),
                               styleOf(method).colour);
            }
    }

    // The load across the depths and, where the adopted Pa first carries it, across the loads.
    if (load) {
        painter.setPen(linePen(kLoad, m.pen * 1.4, Qt::DashLine));
        painter.drawLine(QPointF(loadX, area.top()), QPointF(loadX, area.bottom()));
    }
    if (carrying) {
        painter.setPen(linePen(kLoad, m.pen));
        painter.drawLine(QPointF(area.left(), carrying->y()), QPointF(area.right(), carrying->y()));
    }

    // The legend in the corner the lines and the labels leave emptiest.
    if (!plot.curve.empty()) {
        const double sample = m.line * 1.8;
        double nameWidth = 0;
        for (const CapacityMethodInfo &row : kCapacityMethods)
            nameWidth = std::max(nameWidth, m.metrics.horizontalAdvance(methodName(row.id)));
        const QSizeF size(std::min(area.width() - 2 * m.small, sample + nameWidth + 4 * m.small),
                          kCapacityMethodCount * m.line + m.small);
        const double inset = m.small;
        // Pa grows with depth as a rule: the top right and the bottom left are the likely empty corners.
        const QRectF candidates[] = {
            QRectF(QPointF(area.right() - inset - size.width(), area.top() + m.line * 1.4), size),
            QRectF(QPointF(area.left() + inset, area.bottom() - inset - size.height()), size),
            QRectF(QPointF(area.right() - inset - size.width(), area.bottom() - inset - size.height()), size),
            QRectF(QPointF(area.left() + inset, area.top() + m.line * 1.4), size),
        };
        QList<QRectF> labels;
        if (load)
            labels.append(labelBox(m, loadAnchor, Qt::AlignHCenter, loadText, area));
        if (carrying)
            labels.append(labelBox(m, carryingLabel.first, carryingLabel.second, carryingText, area));
        if (pilePoint)
            labels.append(labelBox(m, pileLabel.first, pileLabel.second, pileText, area));
        const auto crowding = [&](const QRectF &box) {
            // Lines near its edge crowd it too.
            const QRectF near = box.adjusted(-m.line, -m.line, m.line, m.line);
            int count = 0;
            for (const QPolygonF &line : drawn)
                for (const QPointF &point : line)
                    count += near.contains(point);
            for (const QRectF &label : labels)
                count += box.intersects(label) ? 1000 : 0;
            // The load's lines pass under it; a corner they miss reads better.
            if (load && loadX > box.left() && loadX < box.right())
                count += 20;
            if (carrying && carrying->y() > box.top() && carrying->y() < box.bottom())
                count += 20;
            return count;
        };
        const QRectF legend =
            *std::min_element(std::begin(candidates), std::end(candidates),
                              [&](const QRectF &a, const QRectF &b) { return crowding(a) < crowding(b); });
        painter.setPen(linePen(kGrid, m.pen * 0.8));
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawRect(legend);
        for (std::size_t i = 0; i < kCapacityMethodCount; ++i) {
            const CapacityMethod method = kCapacityMethods[i].id;
            const double y = legend.top() + m.small / 2 + static_cast<double>(i) * m.line;
            drawSample(painter, m, method, QRectF(legend.left() + m.small, y, sample, m.line));
            const QRectF name(legend.left() + 2 * m.small + sample, y, legend.right() - m.small - sample - 2 * m.small,
                              m.line);
            text(painter, name, Qt::AlignLeft | Qt::AlignVCenter,
                 m.metrics.elidedText(methodName(method), Qt::ElideRight, name.width()));
        }
    }

    // The labels over everything, the load's first.
    if (load)
        labelOnWhite(painter, m, loadAnchor, Qt::AlignHCenter, loadText, kLoad, area);
    if (carrying)
        labelOnWhite(painter, m, carryingLabel.first, carryingLabel.second, carryingText, kLoad, area);

    if (pilePoint) {
        // The point over its label, where a small plot leaves the label no room beside it.
        labelOnWhite(painter, m, pileLabel.first, pileLabel.second, pileText, kPileMark, area);
        painter.setPen(linePen(Qt::white, m.pen));
        painter.setBrush(kPileMark);
        painter.drawEllipse(*pilePoint, pileRadius, pileRadius);
    }
    frame(painter, m, area);
    painter.restore();
}

} // namespace garno7
