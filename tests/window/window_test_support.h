#pragma once

#include "command/modRun.h"
#include "window/frmIO.h"

#include <QApplication>
#include <QList>
#include <QTest>

#include <memory>
#include <utility>

namespace garno7 {

class RecordingPresenter final : public MessagePresenter {
public:
    void show(const Message &message) override { shown.append(message); }
    QList<Message> shown;
};

// The worked example in Tab order, with any Bb, Hb, Deb, Det.
inline const QList<std::pair<QString, QString>> &workedExample()
{
    using namespace Qt::StringLiterals;
    static const QList<std::pair<QString, QString>> inputs{
        {u"txtBb"_s, u"60"_s},  {u"txtBe"_s, u"40"_s},  {u"txtDe"_s, u"1000"_s},   {u"txtHb"_s, u"80"_s},
        {u"txtDeb"_s, u"10"_s}, {u"txtDet"_s, u"20"_s}, {u"txtGamaf"_s, u"1,4"_s}, {u"txtP"_s, u"500"_s},
        {u"txtM"_s, u"20"_s},   {u"txtNf"_s, u"10"_s},  {u"txtNp"_s, u"15"_s},     {u"txtFil"_s, u"16"_s},
        {u"txtFit"_s, u"5"_s},  {u"txtcob"_s, u"5"_s},
    };
    return inputs;
}

// Types each input into the focused field and moves on with Tab, as a user
// does from the first field; the focus ends back in txtBb.
inline void typeWithTab(const QList<std::pair<QString, QString>> &inputs)
{
    for (const auto &[name, text] : inputs) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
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
