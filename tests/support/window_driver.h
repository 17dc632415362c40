#pragma once

// Drives the real window as a user does: types into the focused field and
// moves on with Tab.

#include "fixtures.h"
#include "window/form_layout.h"
#include "window/frmIO.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace garno7 {

// Types each text into the focused field and moves on with Tab, as a user
// does from the first field; with all fourteen the focus ends back in Bb.
inline void typeWithTab(const TypedTexts &texts)
{
    for (const auto &[quantity, text] : texts) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

inline QLineEdit *fieldOf(const QWidget &window, Quantity quantity)
{
    return window.findChild<QLineEdit *>(fieldObjectName(quantity));
}

inline std::unique_ptr<FrmIO> openWindow(const QLocale &locale, MessagePresenter *messages)
{
    auto window = std::make_unique<FrmIO>(locale, messages);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

} // namespace garno7
