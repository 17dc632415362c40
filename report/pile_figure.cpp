#include "report/pile_figure.h"

#include "report/figure_primitives.h"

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

using namespace figure;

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

} // namespace garno7
