#include "report/pile_figure.h"

#include <QPainter>

namespace garno7 {

void paintPileFigure(QPainter &painter, const QRectF &target)
{
    painter.fillRect(target, Qt::black);
}

} // namespace garno7
