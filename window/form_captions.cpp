#include "window/form_captions.h"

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
                              const QString &toolTip, double scale)
{
    // Laid out once here and drawn from that layout at every paint.
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    staticText.prepare(QTransform::fromScale(scale, scale), font);
    const QSizeF size = staticText.size() * scale;
    // The stand-in fonts run a pixel or two taller than the boxes drawn for
    // the original ones, and a caption longer than its box ("Af(cm²)" in a
    // box drawn for "Af(m²)") grows to the left, away from its field.
    box.setHeight(std::max(box.height(), qCeil(size.height())));
    box.setLeft(std::min(box.left(), box.right() + 1 - qCeil(size.width())));
    captions_.append({staticText, font, scale, box, alignment, toolTip});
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
        const double width = caption.text.size().width() * caption.scale;
        const double left = caption.alignment & Qt::AlignRight ? caption.box.right() + 1 - width : caption.box.left();
        painter.save();
        painter.setFont(caption.font);
        painter.translate(left, caption.box.top());
        painter.scale(caption.scale, caption.scale);
        painter.drawStaticText(0, 0, caption.text);
        painter.restore();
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
