#pragma once

// The boring log's two plots, one paint code for the window's Sondagem
// dialog and the report's pages: the profile (the soil of each metre, N
// against depth, the water level, and the pile to scale at its head depth
// and length) and the capacity along the depth (the allowable load of each
// of the three methods against the tip's depth for one pile diameter, each
// method told by its line and marker as well as its colour, with a legend,
// the load P marked and the pile's own point). Both share one depth axis,
// so that side by side a depth reads across. Axes are labelled with their
// units and numbers are written in the given locale.
//
// Sizes come from the font given, measured on the painter's device: a
// point is a point on screen and on paper, and a figure of any size keeps
// its text legible, the plot taking what the text leaves.

#include "calc/boring_log.h"
#include "calc/capacity_criterion.h"
#include "calc/method_comparison.h"

#include <QFont>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace garno7 {

// The pile as the profile draws it, in metres below the boring's mouth.
struct PlottedPile {
    double head = 0;
    double tip = 0;
    double diameter = 0; // m
};

struct LogPlot {
    BoringLog log;                   // sound (logProblem() gives nothing)
    std::optional<PlottedPile> pile; // none: the pile is not placed (no Be, or outside the log)
    // Each method's Pa against the tip's depth (methodsAlongDepth() of
    // calc/method_comparison.h), top down; a method not worked out at a
    // length leaves a gap in its line. Empty when the capacity is not known
    // (no Be yet).
    std::vector<CapacityPoint> curve;
    double curveDiameter = 0; // Be of the curve, cm
    // Which method's Pa the load is held against at each length, as the
    // verdict "Pa ≥ P" and Dimensionar take it.
    CapacityCriterion criterion = kDefaultCapacityCriterion;
    std::optional<double> P;             // the load, kN, to read the length off
    std::optional<CapacityPoint> atPile; // the pile's own point: the methods at its length
};

struct PlotStyle {
    QFont font; // of every text; its size is the plots' scale
};

// The depth range both plots show, m: from the mouth (or the log's top,
// when it starts above) to the log's bottom, in whole metres.
std::pair<double, double> plottedDepths(const BoringLog &log);

void paintLogProfile(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                     const QLocale &locale);
void paintCapacityCurve(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                        const QLocale &locale);

// Both side by side, the profile on the left, as the report prints them.
void paintLogPlots(QPainter &painter, const QRectF &target, const LogPlot &plot, const PlotStyle &style,
                   const QLocale &locale);

// The colour each soil class is filled with, so a test can find it.
QColor soilColour(SoilClass soil);
// Each method's line colour, and the load line's. The colour only helps:
// each method also has a line style and a marker of its own.
QColor curveColour(CapacityMethod method = CapacityMethod::Skempton);
QColor loadColour();

} // namespace garno7
