#pragma once

#include "report/rich_text.h"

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

// What the report's drawing of one pile shows: its dimensions as labels
// ("De = 1000 cm" as typed, or the bare symbol when a dimension was not
// given) and its geometry, drawn to scale.
struct PileDrawing {
    RichText Bb, Be, De, Hb, Deb, Det; // dimension labels
    RichText P, M;                     // loads
    RichText shaftSoil, tipSoil;       // "Nf = 10; αf = 13"
    RichText bars;                     // "5 ø16"
    RichText reinforcement;            // "5 ø16 — estribos ø5 c/19"
    RichText cover;                    // "cob = 5 cm"

    double diameter = 0;        // Be, cm
    double length = 0;          // De, cm
    double coverDepth = 0;      // cob, cm
    double barDiameter = 0;     // øl, mm
    double stirrupDiameter = 0; // øt, mm
    double barCircleRadius = 0; // r, cm: the bars' centres
    int barCount = 0;           // Nl
    // The block's, cm; NaN when not given.
    double blockSide = 0;   // Bb
    double blockHeight = 0; // Hb
    double embedment = 0;   // Deb
    double blockTop = 0;    // Det, the block's top above the ground

    double paperWidthMm = 172; // the drawing's width on paper, for its scales
    QChar decimalPoint = u','; // of the scale bars' lengths
};

// The scales the report's drawing is drawn at, as "1:N", and what it cannot
// draw to scale: the caption says what the drawing shows.
struct FigureScales {
    int elevation = 0; // 1:N
    int plan = 0;
    int section = 0;
    bool shaftBroken = false; // the shaft interrupted: De not to scale
    bool blockGiven = true;   // Bb and Hb given; else the block is a diagram
    bool barsWritten = false; // the bars too close to draw one by one: their count written instead
};

FigureScales figureScales(const PileDrawing &drawing);

// The report's drawing: the elevation to scale (the shaft interrupted when
// its length would leave the rest too small to read) with the dimensions as
// typed, the ground level N.T., the loads and the soil; the block's plan to
// scale; and the pile's cross-section to scale with Be, its bars, stirrup
// and cover, the bars' count written where their dots would merge; each
// with its scale ratio and a scale bar. Drawn in a logical
// kReportFigureWidth x kReportFigureHeight frame scaled to fit `target`, on
// white.
void paintReportFigure(QPainter &painter, const QRectF &target, const PileDrawing &drawing);

// The report figure's frame: a grey no text or rule of the page uses, so a
// test can find the figure on a rendered page.
inline const QColor kFigureFrameColour(128, 128, 128);

inline constexpr double kReportFigureWidth = 640;
inline constexpr double kReportFigureHeight = 430;

} // namespace garno7
