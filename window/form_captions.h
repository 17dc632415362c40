#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

namespace garno7 {

// Every caption and heading of the form, painted by this one widget under
// the fields. Forty labels would each be a widget to create, lay out and
// paint at startup; a caption only needs its text drawn and, on hover, its
// tooltip, which is looked up when asked for.
class FormCaptions final : public QWidget {
    Q_OBJECT

public:
    explicit FormCaptions(QWidget *parent);

    // A text drawn from the top of `box` in `font` scaled by `scale`; a box
    // too small for the text grows downwards and, away from its field, to
    // the left. Captions of other sizes are drawn with one font scaled,
    // because every other size of a face is one more font to load at start.
    void addCaption(const QString &text, const QFont &font, QRect box, Qt::Alignment alignment = Qt::AlignLeft,
                    const QString &toolTip = {}, double scale = 1);

    // The tooltip of the caption under `point`, empty when none.
    QString toolTipAt(QPoint point) const;

    struct Caption {
        QStaticText text;
        QFont font;
        double scale;
        QRect box;
        Qt::Alignment alignment;
        QString toolTip;
    };
    const QList<Caption> &captions() const { return captions_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QList<Caption> captions_;
};

} // namespace garno7
