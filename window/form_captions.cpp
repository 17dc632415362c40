#include "window/form_captions.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace garno7 {

FormCaptions::FormCaptions(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FormCaptions::addCaption(const QString &text, const QFont &font, QRect box, Qt::Alignment alignment,
                              const QString &toolTip)
{
    // The stand-in fonts run a pixel or two taller than the boxes drawn for
    // the original ones, and a caption longer than its box ("Af(cm²)" in a
    // box drawn for "Af(m²)") grows to the left, away from its field.
    const QFontMetricsF metrics(font);
    box.setHeight(std::max(box.height(), qCeil(metrics.height())));
    box.setLeft(std::min(box.left(), box.right() + 1 - qCeil(metrics.horizontalAdvance(text))));
    captions_.append({text, font, box, alignment, toolTip});
    update(box);
}

QString FormCaptions::toolTipAt(QPoint point) const
{
    for (const Caption &caption : captions_)
        if (!caption.toolTip.isEmpty() && caption.box.contains(point))
            return caption.toolTip;
    return {};
}

void FormCaptions::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const Caption &caption : captions_) {
        if (!event->rect().intersects(caption.box))
            continue;
        painter.setFont(caption.font);
        painter.drawText(caption.box, static_cast<int>(caption.alignment | Qt::AlignTop), caption.text);
    }
}

bool FormCaptions::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    for (const Caption &caption : captions_) {
        if (!caption.toolTip.isEmpty() && caption.box.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), caption.toolTip, this, caption.box);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

} // namespace garno7
