#include "window/log_plot_view.h"

#include <QPainter>

namespace garno7 {

LogPlotView::LogPlotView(const QLocale &locale, QWidget *parent) : QWidget(parent), locale_(locale)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Perfil da sondagem e capacidade ao longo da profundidade"));
}

void LogPlotView::setPlot(std::optional<LogPlot> plot, const QString &otherwise)
{
    plot_ = std::move(plot);
    otherwise_ = otherwise;
    update();
}

void LogPlotView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF target = QRectF(rect()).adjusted(8, 8, -8, -8);
    if (!plot_) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(target, Qt::AlignCenter | Qt::TextWordWrap, otherwise_);
        return;
    }
    paintLogPlots(painter, target, *plot_, PlotStyle{font()}, locale_);
}

} // namespace garno7
