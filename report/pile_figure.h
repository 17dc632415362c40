#pragma once

#include <QRectF>

class QPainter;

namespace garno7 {

// The drawing of the pile and block (plan, elevation, loads, soil, the note
// on alpha values), line work on black, painted from code so it stays sharp
// at any resolution and on any paint device. Drawn in a logical 420 x 427
// frame scaled to fit `target`, keeping its proportions.
void paintPileFigure(QPainter &painter, const QRectF &target);

inline constexpr double kPileFigureWidth = 420;
inline constexpr double kPileFigureHeight = 427;

} // namespace garno7
