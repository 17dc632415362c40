#include "report/pile_figure.h"

#include "calc/quantities.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// Widths in the logical frame, so the lines keep their weight when the
// drawing is scaled onto paper.
constexpr double kOutlineWidth = 1.6;
constexpr double kThinWidth = 1.0;
constexpr double kArrowLength = 7;
constexpr double kArrowHalfWidth = 2.5;
constexpr int kTextPixels = 12;
constexpr int kIndexPixels = 8;

// The elevation, in logical units (y grows downwards).
constexpr double kBlockLeft = 235;
constexpr double kBlockRight = 345;
constexpr double kBlockTop = 70;
constexpr double kGroundY = 100;
constexpr double kPileTopY = 130;
constexpr double kBlockBottom = 150;
constexpr double kPileLeft = 270;
constexpr double kPileRight = 310;
constexpr double kPileAxis = (kPileLeft + kPileRight) / 2;
constexpr double kTipY = 315;
constexpr double kBulbRadius = kPileRight - kPileLeft; // the circle is 2Be across

// The plan: the block's side drawn as wide as in the elevation.
constexpr double kPlanSide = kBlockRight - kBlockLeft;
constexpr double kPlanPileDiameter = kPileRight - kPileLeft;

// The labels of one drawing of the elevation and plan.
struct Labels {
    RichText Bb, Be, De, Hb, Deb, Det, P, M;
    RichText shaftSoil, tipSoil; // beside the shaft and the bulb under the tip
    RichText ground;
};

QPen pen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen result(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    result.setCosmetic(false);
    return result;
}

QFont figureFont(int pixels)
{
    QFont font(u"DejaVu Sans"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    // As in the report's text: letters kept apart for a PDF reader.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return font;
}

void arrowHead(QPainter &painter, QPointF tip, QPointF from, const QColor &color)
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
void dimensionLine(QPainter &painter, const FigureColours &colours, QPointF from, QPointF to)
{
    painter.setPen(pen(colours.dimension, kThinWidth));
    painter.drawLine(from, to);
    arrowHead(painter, from, to, colours.dimension);
    arrowHead(painter, to, from, colours.dimension);
}

void extensionLine(QPainter &painter, const FigureColours &colours, QPointF from, QPointF to)
{
    painter.setPen(pen(colours.dimension, kThinWidth * 0.7));
    painter.drawLine(from, to);
}

// Text with its subscripts, centred on `anchor` or hanging from its left or
// right, vertically centred on it.
void label(QPainter &painter, const FigureColours &colours, QPointF anchor, const RichText &text,
           Qt::Alignment horizontal = Qt::AlignHCenter)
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

void paintPlan(QPainter &painter, const FigureColours &colours, QPointF topLeft, const Labels &labels)
{
    const QRectF block(topLeft, QSizeF(kPlanSide, kPlanSide));
    const QPointF centre = block.center();

    label(painter, colours, {centre.x(), topLeft.y() - 25}, RichText(u"Planta"_s));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawRect(block);
    painter.drawEllipse(centre, kPlanPileDiameter / 2, kPlanPileDiameter / 2);

    // Be across the pile, its label above the circle.
    const double r = kPlanPileDiameter / 2;
    dimensionLine(painter, colours, centre - QPointF(r, 0), centre + QPointF(r, 0));
    label(painter, colours, centre - QPointF(0, r + 10), labels.Be);

    // Bb below the block.
    const double y = block.bottom() + 16;
    extensionLine(painter, colours, block.bottomLeft() + QPointF(0, 3), {block.left(), y + 4});
    extensionLine(painter, colours, block.bottomRight() + QPointF(0, 3), {block.right(), y + 4});
    dimensionLine(painter, colours, {block.left(), y}, {block.right(), y});
    label(painter, colours, {centre.x(), y + 12}, labels.Bb);
}

void paintGround(QPainter &painter, const FigureColours &colours, const RichText &groundLabel)
{
    constexpr double kLeft = 170;
    constexpr double kRight = 415;
    painter.setPen(pen(colours.soil, kOutlineWidth));
    painter.drawLine(QPointF(kLeft, kGroundY), QPointF(kRight, kGroundY));

    // Hatching under the ground line, left out where the block is.
    painter.setPen(pen(colours.soil, kThinWidth * 0.8));
    for (double x = kLeft + 4; x + 6 <= kRight; x += 10) {
        if (x + 6 > kBlockLeft - 2 && x < kBlockRight + 2)
            continue;
        painter.drawLine(QPointF(x + 6, kGroundY), QPointF(x, kGroundY + 6));
    }

    // Level marker: a small triangle standing on the ground line.
    constexpr double kMarkerX = 185;
    painter.setPen(pen(colours.soil, kThinWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(QPolygonF{{{kMarkerX, kGroundY}, {kMarkerX - 5, kGroundY - 8}, {kMarkerX + 5, kGroundY - 8}}});
    label(painter, colours, {kMarkerX, kGroundY - 18}, groundLabel);
}

void paintLoads(QPainter &painter, const FigureColours &colours, const Labels &labels)
{
    // P: a vertical arrow onto the middle of the block's top.
    const QPointF loadTip{kPileAxis, kBlockTop - 2};
    const QPointF loadTail{kPileAxis, 14};
    painter.setPen(pen(colours.load, kOutlineWidth));
    painter.drawLine(loadTail, loadTip - QPointF(0, kArrowLength - 1));
    arrowHead(painter, loadTip, loadTail, colours.load);
    label(painter, colours, {kPileAxis - 8, 56}, labels.P, Qt::AlignRight);

    // M: three quarters of a circle around the arrow, turning clockwise.
    constexpr double kRadius = 14;
    const QPointF centre{kPileAxis, 34};
    const QRectF circle(centre - QPointF(kRadius, kRadius), centre + QPointF(kRadius, kRadius));
    constexpr double kStartDegrees = 200; // Qt counts anticlockwise from three o'clock
    constexpr double kSpanDegrees = -250;
    painter.setPen(pen(colours.load, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, static_cast<int>(kStartDegrees * 16), static_cast<int>(kSpanDegrees * 16));
    const double endRadians = (kStartDegrees + kSpanDegrees) * std::numbers::pi / 180;
    const QPointF end = centre + QPointF(std::cos(endRadians), -std::sin(endRadians)) * kRadius;
    // Clockwise on screen, the tangent at angle a points along (sin a, cos a).
    const QPointF tangent{std::sin(endRadians), std::cos(endRadians)};
    arrowHead(painter, end + tangent * 2, end - tangent * kArrowLength, colours.load);
    label(painter, colours, {kPileAxis + kRadius + 6, 22}, labels.M, Qt::AlignLeft);
}

void paintElevation(QPainter &painter, const FigureColours &colours, const Labels &labels)
{
    label(painter, colours, {kBlockLeft - 25, 20}, RichText(u"Elevação"_s));

    paintGround(painter, colours, labels.ground);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawRect(QRectF(QPointF(kBlockLeft, kBlockTop), QPointF(kBlockRight, kBlockBottom)));

    // The pile's head inside the block is hidden: dashed.
    painter.setPen(pen(colours.outline, kThinWidth, Qt::DashLine));
    painter.drawLine(QPointF(kPileLeft, kPileTopY), QPointF(kPileLeft, kBlockBottom));
    painter.drawLine(QPointF(kPileRight, kPileTopY), QPointF(kPileRight, kBlockBottom));
    painter.drawLine(QPointF(kPileLeft, kPileTopY), QPointF(kPileRight, kPileTopY));

    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawLine(QPointF(kPileLeft, kBlockBottom), QPointF(kPileLeft, kTipY));
    painter.drawLine(QPointF(kPileRight, kBlockBottom), QPointF(kPileRight, kTipY));
    painter.drawLine(QPointF(kPileLeft, kTipY), QPointF(kPileRight, kTipY));

    paintLoads(painter, colours, labels);

    // Hb, left of the block.
    constexpr double kHbX = 218;
    extensionLine(painter, colours, {kBlockLeft - 3, kBlockTop}, {kHbX - 4, kBlockTop});
    extensionLine(painter, colours, {kBlockLeft - 3, kBlockBottom}, {kHbX - 4, kBlockBottom});
    dimensionLine(painter, colours, {kHbX, kBlockTop}, {kHbX, kBlockBottom});
    label(painter, colours, {kHbX - 5, 128}, labels.Hb, Qt::AlignRight);

    // Det and Deb, right of the block, on one line.
    constexpr double kRightX = 362;
    extensionLine(painter, colours, {kBlockRight + 3, kBlockTop}, {kRightX + 4, kBlockTop});
    extensionLine(painter, colours, {kPileRight + 3, kPileTopY}, {kRightX + 4, kPileTopY});
    extensionLine(painter, colours, {kBlockRight + 3, kBlockBottom}, {kRightX + 4, kBlockBottom});
    dimensionLine(painter, colours, {kRightX, kBlockTop}, {kRightX, kGroundY});
    label(painter, colours, {kRightX + 6, (kBlockTop + kGroundY) / 2 - 2}, labels.Det, Qt::AlignLeft);
    dimensionLine(painter, colours, {kRightX, kPileTopY}, {kRightX, kBlockBottom});
    label(painter, colours, {kRightX + 6, (kPileTopY + kBlockBottom) / 2}, labels.Deb, Qt::AlignLeft);

    // De, left of the shaft, from the block's underside to the tip.
    constexpr double kDeX = 250;
    extensionLine(painter, colours, {kPileLeft - 3, kTipY}, {kDeX - 4, kTipY});
    dimensionLine(painter, colours, {kDeX, kBlockBottom}, {kDeX, kTipY});
    label(painter, colours, {kDeX - 5, (kBlockBottom + kTipY) / 2}, labels.De, Qt::AlignRight);

    label(painter, colours, {kPileRight + 8, 225}, labels.shaftSoil, Qt::AlignLeft);

    // The soil below the tip, a circle 2Be across.
    const QPointF bulbCentre{kPileAxis, kTipY + kBulbRadius};
    painter.setPen(pen(colours.soil, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bulbCentre, kBulbRadius, kBulbRadius);
    dimensionLine(painter, colours, bulbCentre - QPointF(kBulbRadius, 0), bulbCentre + QPointF(kBulbRadius, 0));
    label(painter, colours, bulbCentre + QPointF(0, 13), formulaText(u"2Be"_s));
    label(painter, colours, bulbCentre + QPointF(kBulbRadius + 10, 0), labels.tipSoil, Qt::AlignLeft);
}

void paintAlphaNote(QPainter &painter, const FigureColours &colours)
{
    const std::array lines{RichText(u"Valores de α"_s), RichText(u"Argila α=13"_s), RichText(u"Silte argiloso α=27"_s)};
    double y = 365;
    for (const RichText &line : lines) {
        label(painter, colours, {20, y}, line, Qt::AlignLeft);
        y += 18;
    }
}

// The pile's cross-section to scale: the concrete circle, the stirrup with
// its axis at r + øl/20 + øt/20, the bars on the circle of radius r, and the
// cover from the face to the stirrup.
void paintSection(QPainter &painter, const FigureColours &colours, QPointF centre, double radius,
                  const PileDrawing &drawing)
{
    label(painter, colours, {centre.x(), centre.y() - radius - 22}, RichText(u"Seção transversal"_s));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawEllipse(centre, radius, radius);
    if (!(drawing.diameter > 0))
        return;
    const double scale = 2 * radius / drawing.diameter; // logical units per cm

    const double stirrupAxis = drawing.diameter / 2 - drawing.coverDepth - drawing.stirrupDiameter / 20;
    if (stirrupAxis > 0) {
        painter.setPen(pen(colours.load, std::max(0.6, drawing.stirrupDiameter / 10 * scale)));
        painter.drawEllipse(centre, stirrupAxis * scale, stirrupAxis * scale);
    }
    // A pile of thousands of bars shows their circle, not each bar.
    constexpr int kMostBarsDrawn = 400;
    const double barRadius = drawing.barDiameter / 20 * scale;
    if (drawing.barCircleRadius > 0 && drawing.barCount > 0) {
        if (drawing.barCount <= kMostBarsDrawn) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours.text);
            for (int i = 0; i < drawing.barCount; ++i) {
                const double angle = std::numbers::pi / 2 + 2 * std::numbers::pi * i / drawing.barCount;
                const QPointF at =
                    centre + QPointF(std::cos(angle), -std::sin(angle)) * drawing.barCircleRadius * scale;
                painter.drawEllipse(at, std::max(barRadius, 1.5), std::max(barRadius, 1.5));
            }
        } else {
            painter.setPen(pen(colours.outline, std::max(barRadius * 2, 0.8)));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, drawing.barCircleRadius * scale, drawing.barCircleRadius * scale);
        }
    }

    // The cover, on the horizontal to the right: face to the stirrup's face.
    const double coverInner = radius - drawing.coverDepth * scale;
    if (drawing.coverDepth > 0 && coverInner > 0) {
        dimensionLine(painter, colours, centre + QPointF(coverInner, 0), centre + QPointF(radius, 0));
        label(painter, colours, {centre.x() + radius + 6, centre.y()}, drawing.cover, Qt::AlignLeft);
    }
    label(painter, colours, {centre.x(), centre.y() + radius + 16}, drawing.reinforcement);
}

// Draws from here on in a logical frame of `size`, scaled to fit `target`
// in proportion and centred in it.
void enterFrame(QPainter &painter, const QRectF &target, QSizeF size)
{
    const double scale = std::min(target.width() / size.width(), target.height() / size.height());
    painter.translate(target.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2));
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

RichText symbolLabel(Quantity quantity)
{
    const std::string_view symbol = info(quantity).symbol;
    return symbolText(QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())));
}

} // namespace

void paintPileFigure(QPainter &painter, const QRectF &target, const FigureColours &colours)
{
    painter.save();
    painter.fillRect(target, colours.background);
    enterFrame(painter, target, {kPileFigureWidth, kPileFigureHeight});

    using enum Quantity;
    Labels labels{symbolLabel(Bb),
                  symbolLabel(Be),
                  symbolLabel(De),
                  symbolLabel(Hb),
                  symbolLabel(Deb),
                  symbolLabel(Det),
                  symbolLabel(P),
                  symbolLabel(M),
                  symbolLabel(Alfaf) + u" "_s + symbolLabel(Nf),
                  symbolLabel(Alfap) + u" "_s + symbolLabel(Np),
                  RichText(u"N.T."_s)};

    paintPlan(painter, colours, {35, 45}, labels);
    paintElevation(painter, colours, labels);
    paintAlphaNote(painter, colours);

    painter.restore();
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

    Labels labels{drawing.Bb, drawing.Be, drawing.De,        drawing.Hb,      drawing.Deb,        drawing.Det,
                  drawing.P,  drawing.M,  drawing.shaftSoil, drawing.tipSoil, RichText(u"N.T."_s)};

    // The elevation keeps its own frame, moved left: its long labels need the room.
    painter.save();
    painter.translate(-90, 10);
    paintElevation(painter, colours, labels);
    painter.restore();

    paintPlan(painter, colours, {430, 50}, labels);
    paintSection(painter, colours, {485, 312}, 72, drawing);

    painter.restore();
}

} // namespace garno7
