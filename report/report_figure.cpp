#include "report/figure_primitives.h"
#include "report/pile_figure.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

using namespace figure;

// Where each view lies in the logical frame, and the room its geometry
// takes (labels, loads and titles around it).
constexpr double kElevationAxis = 185;
constexpr double kElevationTop = 78; // the block's top: the loads stand above it
constexpr double kElevationBottom = 405;
constexpr double kElevationWidth = 120; // the block's side at most
constexpr double kShaftDrawn = 120;     // an interrupted shaft, break included
// Below this width the block and pile drawn whole to scale are too small to
// read, and the shaft is interrupted instead.
constexpr double kSmallestBlock = 28;
constexpr QPointF kPlanCentre{520, 105};
constexpr double kPlanSide = 110;
constexpr QPointF kSectionCentre{500, 308};
constexpr double kSectionRadius = 62;
constexpr double kScaleBarLength = 50; // about

const QColor kPaper = Qt::white;

// A label on the paper's white, over the hatching and lines it may cross.
void note(QPainter &painter, const FigureColours &colours, QPointF anchor, const RichText &text,
          Qt::Alignment horizontal = Qt::AlignHCenter)
{
    label(painter, colours, anchor, text, horizontal, &kPaper);
}

double textWidth(QPainter &painter, const RichText &text)
{
    const QFontMetricsF metrics(figureFont(kTextPixels), painter.device());
    double width = 0;
    for (const TextRun &run : text.runs())
        width += metrics.horizontalAdvance(run.text) *
                 (run.style & (kSubscript | kSuperscript) ? double(kIndexPixels) / kTextPixels : 1.0);
    return width;
}

bool given(double value)
{
    return std::isfinite(value) && value > 0;
}

// The least ratio 1:N, N of 1, 2, 2,5 or 5 times a power of ten, at which
// `size` cm fits `room` logical units, a unit being `mmPerUnit` mm of paper.
int ratioFor(double size, double room, double mmPerUnit)
{
    const double needed = size * 10 / (room * mmPerUnit); // mm of the pile per mm of paper
    for (double power = 1; power < 1e12; power *= 10)
        for (const double m : {1.0, 2.0, 2.5, 5.0}) {
            const double candidate = m * power;
            if (candidate >= needed && candidate == std::floor(candidate))
                return static_cast<int>(std::min(candidate, 2e9));
        }
    return 2000000000;
}

// Logical units per cm at 1:N.
double unitsPerCm(int ratio, double mmPerUnit)
{
    return 10.0 / ratio / mmPerUnit;
}

// The block as drawn: its given dimensions, or stand-ins in proportion to
// the pile when they were not given.
struct Block {
    double side, height, embedment, top;
};

Block blockOf(const PileDrawing &d)
{
    Block block;
    block.side = given(d.blockSide) ? d.blockSide : std::max(2 * d.diameter, d.diameter + 40);
    block.height = given(d.blockHeight) ? d.blockHeight : std::max(d.diameter, 40.0);
    block.embedment =
        std::isfinite(d.embedment) && d.embedment >= 0 ? std::min(d.embedment, block.height) : 0.2 * block.height;
    block.top = std::isfinite(d.blockTop) && d.blockTop >= 0 ? d.blockTop : 0.4 * block.height;
    return block;
}

struct Elevation {
    double scale = 0; // units per cm
    int ratio = 0;
    bool broken = false;
};

Elevation elevationOf(const PileDrawing &d)
{
    const double mmPerUnit = d.paperWidthMm / kReportFigureWidth;
    const Block block = blockOf(d);
    const double width = std::max(block.side, 2 * d.diameter);
    const double room = kElevationBottom - kElevationTop;
    Elevation e;
    e.ratio = std::max(ratioFor(width, kElevationWidth, mmPerUnit),
                       ratioFor(block.height + d.length + 2 * d.diameter, room, mmPerUnit));
    e.scale = unitsPerCm(e.ratio, mmPerUnit);
    if (block.side * e.scale >= kSmallestBlock)
        return e;
    e.broken = true;
    e.ratio = std::max(ratioFor(width, kElevationWidth, mmPerUnit),
                       ratioFor(block.height + 2 * d.diameter, room - kShaftDrawn, mmPerUnit));
    e.scale = unitsPerCm(e.ratio, mmPerUnit);
    return e;
}

QString ratioText(int ratio)
{
    return u"1:%1"_s.arg(ratio);
}

// A scale bar of a round length near kScaleBarLength units, its left end at
// `from`: two segments, one filled, "0" and the length under its ends.
void scaleBar(QPainter &painter, const FigureColours &colours, QPointF from, double scale, QChar decimalPoint)
{
    double length = 1e-6;
    for (double power = 1e-6; power < 1e12; power *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (m * power * scale <= kScaleBarLength * 1.4)
                length = m * power;
    const double drawn = length * scale;
    painter.setPen(pen(colours.text, 0.6));
    painter.setBrush(colours.text);
    painter.drawRect(QRectF(from, QSizeF(drawn / 2, 3)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(from + QPointF(drawn / 2, 0), QSizeF(drawn / 2, 3)));
    const bool metres = length >= 100;
    QString text = QString::number(metres ? length / 100 : length, 'g', 6);
    text.replace(u'.', decimalPoint);
    label(painter, colours, from + QPointF(0, 10), RichText(u"0"_s));
    label(painter, colours, from + QPointF(drawn, 10), RichText(text + (metres ? u" m"_s : u" cm"_s)));
}

// A break in a shaft: the two zig-zag lines across it, the gap between them.
void shaftBreak(QPainter &painter, const FigureColours &colours, double left, double right, double top, double bottom)
{
    painter.setPen(pen(colours.outline, kThinWidth));
    const double width = right - left;
    for (const double y : {top, bottom}) {
        const QPolygonF zigzag{
            {left - 4, y},           {left + width * 0.4, y}, {left + width * 0.5, y - 4}, {left + width * 0.6, y + 4},
            {left + width * 0.7, y}, {right + 4, y}};
        painter.drawPolyline(zigzag);
    }
}

void paintLoads(QPainter &painter, const FigureColours &colours, const PileDrawing &d, double blockTop)
{
    const double axis = kElevationAxis;
    const QPointF loadTip{axis, blockTop - 2};
    const QPointF loadTail{axis, blockTop - 60};
    painter.setPen(pen(colours.load, kOutlineWidth));
    painter.drawLine(loadTail, loadTip - QPointF(0, kArrowLength - 1));
    arrowHead(painter, loadTip, loadTail, colours.load);
    label(painter, colours, {axis - 8, blockTop - 16}, d.P, Qt::AlignRight);

    constexpr double kRadius = 14;
    const QPointF centre{axis, blockTop - 40};
    const QRectF circle(centre - QPointF(kRadius, kRadius), centre + QPointF(kRadius, kRadius));
    constexpr double kStartDegrees = 200;
    constexpr double kSpanDegrees = -250;
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, static_cast<int>(kStartDegrees * 16), static_cast<int>(kSpanDegrees * 16));
    const double endRadians = (kStartDegrees + kSpanDegrees) * std::numbers::pi / 180;
    const QPointF end = centre + QPointF(std::cos(endRadians), -std::sin(endRadians)) * kRadius;
    const QPointF tangent{std::sin(endRadians), std::cos(endRadians)};
    arrowHead(painter, end + tangent * 2, end - tangent * kArrowLength, colours.load);
    label(painter, colours, {axis + kRadius + 6, blockTop - 52}, d.M, Qt::AlignLeft);
}

void paintElevation(QPainter &painter, const FigureColours &colours, const PileDrawing &d, const Elevation &e)
{
    const Block block = blockOf(d);
    const double s = e.scale;
    const double axis = kElevationAxis;
    const double halfBlock = block.side * s / 2;
    const double halfPile = d.diameter * s / 2;
    const double top = kElevationTop;
    const double bottom = top + block.height * s;
    const double ground = top + block.top * s;
    const double head = bottom - block.embedment * s;
    const double shaft = e.broken ? kShaftDrawn : d.length * s;
    const double tip = bottom + shaft;
    const double bulb = d.diameter * s; // the circle 2Be across
    const double left = axis - halfBlock;
    const double right = axis + halfBlock;

    label(painter, colours, {20, 14}, RichText(u"Elevação — "_s + ratioText(e.ratio)), Qt::AlignLeft);
    scaleBar(painter, colours, {20, 24}, s, d.decimalPoint);

    // The ground, hatched outside the pile and block.
    painter.setPen(pen(colours.soil, kOutlineWidth));
    painter.drawLine(QPointF(40, ground), QPointF(380, ground));
    painter.setPen(pen(colours.soil, kThinWidth * 0.8));
    const bool groundCutsBlock = ground <= bottom;
    const double hiddenLeft = groundCutsBlock ? left : axis - halfPile;
    const double hiddenRight = groundCutsBlock ? right : axis + halfPile;
    for (double x = 44; x + 6 <= 380; x += 10) {
        if (x + 6 > hiddenLeft - 2 && x < hiddenRight + 2)
            continue;
        painter.drawLine(QPointF(x + 6, ground), QPointF(x, ground + 6));
    }
    constexpr double kMarkerX = 55;
    painter.setPen(pen(colours.soil, kThinWidth));
    painter.drawPolygon(QPolygonF{{{kMarkerX, ground}, {kMarkerX - 5, ground - 8}, {kMarkerX + 5, ground - 8}}});
    note(painter, colours, {kMarkerX, ground - 16}, RichText(u"N.T."_s));

    // Block, the pile's head hidden in it, the shaft and its tip.
    painter.setBrush(Qt::white);
    painter.setPen(pen(colours.outline, kOutlineWidth, given(d.blockSide) ? Qt::SolidLine : Qt::DashDotLine));
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kThinWidth, Qt::DashLine));
    painter.drawLine(QPointF(axis - halfPile, head), QPointF(axis - halfPile, bottom));
    painter.drawLine(QPointF(axis + halfPile, head), QPointF(axis + halfPile, bottom));
    painter.drawLine(QPointF(axis - halfPile, head), QPointF(axis + halfPile, head));
    painter.setPen(pen(colours.outline, kOutlineWidth));
    if (e.broken) {
        const double gapTop = bottom + shaft * 0.45;
        const double gapBottom = bottom + shaft * 0.55;
        for (const auto &[from, to] : {std::pair{bottom, gapTop}, std::pair{gapBottom, tip}}) {
            painter.drawLine(QPointF(axis - halfPile, from), QPointF(axis - halfPile, to));
            painter.drawLine(QPointF(axis + halfPile, from), QPointF(axis + halfPile, to));
        }
        shaftBreak(painter, colours, axis - halfPile, axis + halfPile, gapTop, gapBottom);
    } else {
        painter.drawLine(QPointF(axis - halfPile, bottom), QPointF(axis - halfPile, tip));
        painter.drawLine(QPointF(axis + halfPile, bottom), QPointF(axis + halfPile, tip));
    }
    painter.drawLine(QPointF(axis - halfPile, tip), QPointF(axis + halfPile, tip));

    paintLoads(painter, colours, d, top);

    // Hb left of the block, De left of the shaft.
    const double hbX = left - 14;
    extensionLine(painter, colours, {left - 3, top}, {hbX - 4, top});
    extensionLine(painter, colours, {left - 3, bottom}, {hbX - 4, bottom});
    dimensionLine(painter, colours, {hbX, top}, {hbX, bottom});
    note(painter, colours, {hbX - 5, (top + bottom) / 2}, d.Hb, Qt::AlignRight);
    const double deX = std::min(axis - halfPile - 14, hbX);
    extensionLine(painter, colours, {axis - halfPile - 3, tip}, {deX - 4, tip});
    extensionLine(painter, colours, {left - 3, bottom}, {deX - 4, bottom});
    dimensionLine(painter, colours, {deX, bottom}, {deX, tip});
    RichText deLabel = d.De;
    note(painter, colours, {deX - 5, (bottom + tip) / 2}, deLabel, Qt::AlignRight);
    if (e.broken)
        note(painter, colours, {deX - 5, (bottom + tip) / 2 + 16}, RichText(u"(fora de escala)"_s), Qt::AlignRight);

    // Det and Deb right of the block, their labels kept apart.
    const double rightX = right + 14;
    extensionLine(painter, colours, {right + 3, top}, {rightX + 4, top});
    extensionLine(painter, colours, {axis + halfPile + 3, head}, {rightX + 4, head});
    extensionLine(painter, colours, {right + 3, bottom}, {rightX + 4, bottom});
    if (ground > top) {
        if (ground > bottom)
            extensionLine(painter, colours, {axis + halfPile + 3, ground}, {rightX + 4, ground});
        dimensionLine(painter, colours, {rightX + 8, top}, {rightX + 8, ground});
    }
    const double detY = (top + ground) / 2;
    note(painter, colours, {rightX + 14, detY}, d.Det, Qt::AlignLeft);
    if (bottom > head)
        dimensionLine(painter, colours, {rightX, head}, {rightX, bottom});
    note(painter, colours, {rightX + 6, std::max((head + bottom) / 2, detY + 15)}, d.Deb, Qt::AlignLeft);

    const double shaftMiddle = e.broken ? bottom + shaft * 0.25 : (bottom + tip) / 2;
    note(painter, colours, {axis + halfPile + 8, std::max(shaftMiddle, bottom + 30)}, d.shaftSoil, Qt::AlignLeft);

    // The soil under the tip: a circle 2Be across.
    const QPointF bulbCentre{axis, tip + bulb};
    painter.setPen(pen(colours.soil, kThinWidth));
    painter.drawEllipse(bulbCentre, bulb, bulb);
    note(painter, colours, bulbCentre + QPointF(std::max(bulb, 4.0) + 8, 0), d.tipSoil, Qt::AlignLeft);
    label(painter, colours, bulbCentre + QPointF(-std::max(bulb, 4.0) - 8, 0), formulaText(u"2Be"_s), Qt::AlignRight);
}

void paintPlan(QPainter &painter, const FigureColours &colours, const PileDrawing &d, int ratio, double scale)
{
    const Block block = blockOf(d);
    const double half = block.side * scale / 2;
    const QRectF outline(kPlanCentre - QPointF(half, half), kPlanCentre + QPointF(half, half));
    label(painter, colours, {kPlanCentre.x() - 40, 14}, RichText(u"Planta — "_s + ratioText(ratio)), Qt::AlignLeft);
    scaleBar(painter, colours, {kPlanCentre.x() - 40, 24}, scale, d.decimalPoint);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth, given(d.blockSide) ? Qt::SolidLine : Qt::DashDotLine));
    painter.drawRect(outline);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    const double r = d.diameter * scale / 2;
    painter.drawEllipse(kPlanCentre, r, r);
    dimensionLine(painter, colours, kPlanCentre - QPointF(r, 0), kPlanCentre + QPointF(r, 0));
    // Above the line, inside the circle where it has room, else above the block.
    const bool inside = r > 16 && textWidth(painter, d.Be) / 2 + 3 < std::sqrt(r * r - 16 * 16);
    label(painter, colours, kPlanCentre - QPointF(0, inside ? 8 : half + 9), d.Be);

    const double y = outline.bottom() + 14;
    extensionLine(painter, colours, outline.bottomLeft() + QPointF(0, 3), {outline.left(), y + 4});
    extensionLine(painter, colours, outline.bottomRight() + QPointF(0, 3), {outline.right(), y + 4});
    dimensionLine(painter, colours, {outline.left(), y}, {outline.right(), y});
    label(painter, colours, {kPlanCentre.x(), y + 11}, d.Bb);
}

// Whether the bars, drawn at `scale` as dots of at least 1,5 units, would
// touch their neighbours: centre to centre along the chord against what two
// dots take.
bool barsMerge(const PileDrawing &d, double scale)
{
    const double dot = std::max(d.barDiameter / 20 * scale, 1.5);
    const double pitch = 2 * d.barCircleRadius * scale * std::sin(std::numbers::pi / d.barCount);
    return d.barCount > 1 && pitch < 2 * dot + 1.5;
}

// The cross-section: the concrete circle, the stirrup with its axis at
// r + øl/20 + øt/20, the bars on the circle of radius r, Be across, the
// cover from the face to the stirrup. Bars drawn closer than they can be
// told apart are drawn as their circle with three of them, and their count
// written beside it.
void paintSection(QPainter &painter, const FigureColours &colours, const PileDrawing &d, int ratio, double scale)
{
    const QPointF centre = kSectionCentre;
    const double radius = d.diameter / 2 * scale;
    const QPointF title{centre.x() - 70, centre.y() - kSectionRadius - 34};
    label(painter, colours, title, RichText(u"Seção transversal — "_s + ratioText(ratio)), Qt::AlignLeft);
    scaleBar(painter, colours, title + QPointF(0, 10), scale, d.decimalPoint);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawEllipse(centre, radius, radius);

    const double stirrupAxis = d.diameter / 2 - d.coverDepth - d.stirrupDiameter / 20;
    if (stirrupAxis > 0) {
        painter.setPen(pen(colours.load, std::max(0.6, d.stirrupDiameter / 10 * scale)));
        painter.drawEllipse(centre, stirrupAxis * scale, stirrupAxis * scale);
    }
    const double barCircle = d.barCircleRadius * scale;
    const double dot = std::max(d.barDiameter / 20 * scale, 1.5);
    if (d.barCircleRadius > 0 && d.barCount > 0) {
        const bool merge = barsMerge(d, scale);
        const int drawn = merge ? 3 : d.barCount;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.text);
        for (int i = 0; i < drawn; ++i) {
            const int at = merge ? i - 1 : i; // three round the top
            const double angle = std::numbers::pi / 2 + 2 * std::numbers::pi * at / d.barCount;
            painter.drawEllipse(centre + QPointF(std::cos(angle), -std::sin(angle)) * barCircle, dot, dot);
        }
        if (merge) {
            // The circle of the bars, and their count inside it.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(pen(colours.text, kThinWidth * 0.7, Qt::DashLine));
            painter.drawEllipse(centre, barCircle, barCircle);
            note(painter, colours, centre, d.bars);
        }
    }

    // The cover, on the horizontal to the right.
    const double coverInner = radius - d.coverDepth * scale;
    if (d.coverDepth > 0 && coverInner > 0) {
        dimensionLine(painter, colours, centre + QPointF(coverInner, 0), centre + QPointF(radius, 0));
        label(painter, colours, {centre.x() + radius + 6, centre.y()}, d.cover, Qt::AlignLeft);
    }
    // Be across, below the circle.
    const double y = centre.y() + radius + 12;
    extensionLine(painter, colours, centre + QPointF(-radius, 2), {centre.x() - radius, y + 4});
    extensionLine(painter, colours, centre + QPointF(radius, 2), {centre.x() + radius, y + 4});
    dimensionLine(painter, colours, {centre.x() - radius, y}, {centre.x() + radius, y});
    label(painter, colours, {centre.x(), y + 11}, d.Be);
    label(painter, colours, {centre.x(), y + 29}, d.reinforcement);
}

} // namespace

FigureScales figureScales(const PileDrawing &drawing)
{
    const double mmPerUnit = drawing.paperWidthMm / kReportFigureWidth;
    const Elevation elevation = elevationOf(drawing);
    FigureScales scales;
    scales.elevation = elevation.ratio;
    scales.shaftBroken = elevation.broken;
    scales.plan = ratioFor(blockOf(drawing).side, kPlanSide, mmPerUnit);
    scales.section = ratioFor(drawing.diameter, 2 * kSectionRadius, mmPerUnit);
    scales.blockGiven = given(drawing.blockSide) && given(drawing.blockHeight);
    scales.barsWritten = drawing.barCount > 0 && drawing.barCircleRadius > 0 &&
                         barsMerge(drawing, unitsPerCm(scales.section, mmPerUnit));
    return scales;
}

void paintReportFigure(QPainter &painter, const QRectF &target, const PileDrawing &drawing)
{
    const FigureColours &colours = kPaperColours;
    painter.save();
    painter.fillRect(target, colours.background);
    // The frame, in a grey of its own that no text or rule of the page uses.
    painter.setPen(QPen(kFigureFrameColour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target);
    enterFrame(painter, target, {kReportFigureWidth, kReportFigureHeight});

    const double mmPerUnit = drawing.paperWidthMm / kReportFigureWidth;
    const FigureScales scales = figureScales(drawing);
    if (given(drawing.diameter) && given(drawing.length)) {
        paintElevation(painter, colours, drawing, elevationOf(drawing));
        paintPlan(painter, colours, drawing, scales.plan, unitsPerCm(scales.plan, mmPerUnit));
        paintSection(painter, colours, drawing, scales.section, unitsPerCm(scales.section, mmPerUnit));
    }
    painter.restore();
}

} // namespace garno7
