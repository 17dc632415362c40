#include "report/pile_figure.h"

#include <QFont>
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
constexpr double kTextHeight = 16;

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
constexpr double kPlanLeft = 35;
constexpr double kPlanTop = 45;
constexpr double kPlanSide = kBlockRight - kBlockLeft;
constexpr double kPlanPileDiameter = kPileRight - kPileLeft;

QPen pen(const QColor &color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen result(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    result.setCosmetic(false);
    return result;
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

// Text centred on `centre`, or hanging from the left/right of it.
void label(QPainter &painter, const FigureColours &colours, QPointF anchor, const QString &text,
           Qt::Alignment horizontal = Qt::AlignHCenter)
{
    constexpr double kBoxWidth = 120;
    QRectF box(0, anchor.y() - kTextHeight / 2, kBoxWidth, kTextHeight);
    if (horizontal & Qt::AlignLeft)
        box.moveLeft(anchor.x());
    else if (horizontal & Qt::AlignRight)
        box.moveRight(anchor.x());
    else
        box.moveLeft(anchor.x() - kBoxWidth / 2);
    painter.setPen(colours.text);
    painter.drawText(box, static_cast<int>(horizontal | Qt::AlignVCenter), text);
}

void paintPlan(QPainter &painter, const FigureColours &colours)
{
    const QRectF block(kPlanLeft, kPlanTop, kPlanSide, kPlanSide);
    const QPointF centre = block.center();

    label(painter, colours, {centre.x(), 20}, u"Planta"_s);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(colours.outline, kOutlineWidth));
    painter.drawRect(block);
    painter.drawEllipse(centre, kPlanPileDiameter / 2, kPlanPileDiameter / 2);

    // Be across the pile, its label above the circle.
    const double r = kPlanPileDiameter / 2;
    dimensionLine(painter, colours, centre - QPointF(r, 0), centre + QPointF(r, 0));
    label(painter, colours, centre - QPointF(0, r + 10), u"Be"_s);

    // Bb below the block.
    const double y = block.bottom() + 16;
    extensionLine(painter, colours, block.bottomLeft() + QPointF(0, 3), {block.left(), y + 4});
    extensionLine(painter, colours, block.bottomRight() + QPointF(0, 3), {block.right(), y + 4});
    dimensionLine(painter, colours, {block.left(), y}, {block.right(), y});
    label(painter, colours, {centre.x(), y + 12}, u"Bb"_s);
}

void paintGround(QPainter &painter, const FigureColours &colours)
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
    label(painter, colours, {kMarkerX, kGroundY - 18}, u"Nt"_s);
}

void paintLoads(QPainter &painter, const FigureColours &colours)
{
    // P: a vertical arrow onto the middle of the block's top.
    const QPointF loadTip{kPileAxis, kBlockTop - 2};
    const QPointF loadTail{kPileAxis, 14};
    painter.setPen(pen(colours.load, kOutlineWidth));
    painter.drawLine(loadTail, loadTip - QPointF(0, kArrowLength - 1));
    arrowHead(painter, loadTip, loadTail, colours.load);
    label(painter, colours, {kPileAxis - 8, 56}, u"P"_s, Qt::AlignRight);

    // M: three quarters of a circle around the arrow, turning clockwise.
    constexpr double kRadius = 14;
    const QPointF centre{kPileAxis, 34};
    const QRectF circle(centre - QPointF(kRadius, kRadius), centre + QPointF(kRadius, kRadius));
    constexpr double kStartDegrees = 200; // Qt counts anticlockwise from three o'clock
    constexpr double kSpanDegrees = -250;
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, static_cast<int>(kStartDegrees * 16), static_cast<int>(kSpanDegrees * 16));
    const double endRadians = (kStartDegrees + kSpanDegrees) * std::numbers::pi / 180;
    const QPointF end = centre + QPointF(std::cos(endRadians), -std::sin(endRadians)) * kRadius;
    // Clockwise on screen, the tangent at angle a points along (sin a, cos a).
    const QPointF tangent{std::sin(endRadians), std::cos(endRadians)};
    arrowHead(painter, end + tangent * 2, end - tangent * kArrowLength, colours.load);
    label(painter, colours, {kPileAxis + kRadius + 6, 22}, u"M"_s, Qt::AlignLeft);
}

void paintElevation(QPainter &painter, const FigureColours &colours)
{
    label(painter, colours, {kBlockLeft - 25, 20}, u"Elevação"_s);

    paintGround(painter, colours);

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

    paintLoads(painter, colours);

    // Hb, left of the block.
    constexpr double kHbX = 218;
    extensionLine(painter, colours, {kBlockLeft - 3, kBlockTop}, {kHbX - 4, kBlockTop});
    extensionLine(painter, colours, {kBlockLeft - 3, kBlockBottom}, {kHbX - 4, kBlockBottom});
    dimensionLine(painter, colours, {kHbX, kBlockTop}, {kHbX, kBlockBottom});
    label(painter, colours, {kHbX - 5, 128}, u"Hb"_s, Qt::AlignRight);

    // Det and Deb, right of the block, on one line.
    constexpr double kRightX = 362;
    extensionLine(painter, colours, {kBlockRight + 3, kBlockTop}, {kRightX + 4, kBlockTop});
    extensionLine(painter, colours, {kPileRight + 3, kPileTopY}, {kRightX + 4, kPileTopY});
    extensionLine(painter, colours, {kBlockRight + 3, kBlockBottom}, {kRightX + 4, kBlockBottom});
    dimensionLine(painter, colours, {kRightX, kBlockTop}, {kRightX, kGroundY});
    label(painter, colours, {kRightX + 6, (kBlockTop + kGroundY) / 2 - 2}, u"Det"_s, Qt::AlignLeft);
    dimensionLine(painter, colours, {kRightX, kPileTopY}, {kRightX, kBlockBottom});
    label(painter, colours, {kRightX + 6, (kPileTopY + kBlockBottom) / 2}, u"Deb"_s, Qt::AlignLeft);

    // De, left of the shaft, from the block's underside to the tip.
    constexpr double kDeX = 250;
    extensionLine(painter, colours, {kPileLeft - 3, kTipY}, {kDeX - 4, kTipY});
    dimensionLine(painter, colours, {kDeX, kBlockBottom}, {kDeX, kTipY});
    label(painter, colours, {kDeX - 5, (kBlockBottom + kTipY) / 2}, u"De"_s, Qt::AlignRight);

    label(painter, colours, {kPileRight + 8, 215}, u"αf"_s, Qt::AlignLeft);
    label(painter, colours, {kPileRight + 8, 235}, u"Nf"_s, Qt::AlignLeft);

    // The soil below the tip, a circle 2Be across.
    const QPointF bulbCentre{kPileAxis, kTipY + kBulbRadius};
    painter.setPen(pen(colours.soil, kOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(bulbCentre, kBulbRadius, kBulbRadius);
    dimensionLine(painter, colours, bulbCentre - QPointF(kBulbRadius, 0), bulbCentre + QPointF(kBulbRadius, 0));
    label(painter, colours, bulbCentre + QPointF(0, 13), u"2Be"_s);
    label(painter, colours, bulbCentre + QPointF(kBulbRadius + 10, -10), u"αp"_s, Qt::AlignLeft);
    label(painter, colours, bulbCentre + QPointF(kBulbRadius + 10, 10), u"Np"_s, Qt::AlignLeft);
}

void paintAlphaNote(QPainter &painter, const FigureColours &colours)
{
    const std::array lines{u"Valores de α"_s, u"Argila α=13"_s, u"Silte argiloso α=27"_s};
    double y = 365;
    for (const QString &line : lines) {
        label(painter, colours, {20, y}, line, Qt::AlignLeft);
        y += 18;
    }
}

} // namespace

void paintPileFigure(QPainter &painter, const QRectF &target, const FigureColours &colours)
{
    painter.save();
    painter.fillRect(target, colours.background);

    const double scale = std::min(target.width() / kPileFigureWidth, target.height() / kPileFigureHeight);
    const QSizeF drawn(kPileFigureWidth * scale, kPileFigureHeight * scale);
    painter.translate(target.center() - QPointF(drawn.width() / 2, drawn.height() / 2));
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, kPileFigureWidth, kPileFigureHeight), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QFont font(u"DejaVu Sans"_s);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    painter.setFont(font);

    paintPlan(painter, colours);
    paintElevation(painter, colours);
    paintAlphaNote(painter, colours);

    painter.restore();
}

} // namespace garno7
