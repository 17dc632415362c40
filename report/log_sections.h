#pragma once

// The report's sections on the boring log, inside section 4 (the
// geotechnical capacity), before the steps: 4.1 the log as a table and the
// rules that read it, 4.2 Nf and Np taken from it with their numbers, 4.3
// the profile and the capacity along the depth as a figure and a table;
// then 4.4 heads the steps.

#include "report/log_content.h"
#include "report/log_plots.h"
#include "report/report_writer.h"

#include <QLocale>
#include <QObject>
#include <QSizeF>
#include <QTextObjectInterface>

namespace garno7 {

// The plots as a character of the document, painted as vectors wherever the
// document is painted, their text at the report's small size.
class LogFigureObject final : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    LogFigureObject(QSizeF size, LogPlot plot, const QLocale &locale);

    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &) override { return size_; }
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int, const QTextFormat &) override;

private:
    QSizeF size_;
    LogPlot plot_;
    QLocale locale_;
};

// The figure's size on a page whose text is `bodyWidth` wide, in the same
// units: as wide as the report's drawing, and a little less tall.
QSizeF logFigureSize(double bodyWidth, double dotsPerMm);

void writeBoringLogSections(ReportWriter &out, const LogReport &log);

} // namespace garno7
