#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace garno7 {

struct FigureColours {
    QColor background;
    QColor outline;   // block and pile
    QColor dimension; // dimension lines
    QColor soil;      // ground line and the soil circle below the tip
    QColor load;      // P and M
    QColor text;
};

// Line work on black, as the window shows it. Pure red and green are too dark
// and too loud on black; these stay legible.
inline const FigureColours kScreenColours{Qt::black,           QColor(255, 230, 0),  QColor(255, 70, 70),
                                          QColor(255, 150, 0), QColor(255, 60, 255), QColor(60, 230, 60)};

// The same hues darkened for white paper: a black box would soak a printed
// page in ink and yellow lines would vanish on white.
inline const FigureColours kPaperColours{Qt::white,          QColor(150, 110, 0), QColor(200, 0, 0),
                                         QColor(205, 95, 0), QColor(170, 0, 170), QColor(0, 125, 0)};

// The drawing of the pile and block (plan, elevation, loads, soil, the note
// on alpha values), painted from code so it stays sharp at any resolution and
// on any paint device. Drawn in a logical 420 x 427 frame scaled to fit
// `target`, keeping its proportions.
void paintPileFigure(QPainter &painter, const QRectF &target, const FigureColours &colours = kScreenColours);

inline constexpr double kPileFigureWidth = 420;
inline constexpr double kPileFigureHeight = 427;

} // namespace garno7
