#pragma once

// The boring log's plots in a widget: the same paint code as the report's
// figure (report/log_plots.h), with the widget's own font.

#include "report/log_plots.h"

#include <QLocale>
#include <QWidget>

#include <optional>

namespace garno7 {

class LogPlotView final : public QWidget {
    Q_OBJECT

public:
    explicit LogPlotView(const QLocale &locale, QWidget *parent = nullptr);

    // What to draw; nothing leaves the view with a line saying why.
    void setPlot(std::optional<LogPlot> plot, const QString &otherwise = {});

    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {280, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLocale locale_;
    std::optional<LogPlot> plot_;
    QString otherwise_;
};

} // namespace garno7
