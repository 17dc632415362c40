#include "window/message_box_presenter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>

#include <algorithm>

namespace garno7 {

using namespace Qt::StringLiterals;

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget *modalParent(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : window;
}

void MessageBoxPresenter::show(const Message &message)
{
    QMessageBox box(boxIcon(message.icon), message.title, message.text, QMessageBox::Ok, modalParent(parent_));
    box.setTextFormat(Qt::PlainText);
    // QMessageBox wraps text wider than about 500 pixels; each line of the
    // about box must stay whole, so the text label is made as wide as the
    // widest line.
    if (auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s)) {
        int widest = 0;
        for (const QString &line : message.text.split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        label->setMinimumWidth(widest + 2);
    }
    box.exec();
}

} // namespace garno7
