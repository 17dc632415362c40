// The dialogs the menus open: every label, button and box is reached by its
// own Alt+letter, so a user on the keyboard never finds the second of two.

#include "window_test.h"

using namespace Qt::StringLiterals;

namespace garno7 {

class AccessKeysTest : public WindowTest {
    Q_OBJECT

private:
    RecordingPresenter messages_;
    ScriptedPrompts prompts_;
    std::unique_ptr<FrmIO> window_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(isReady()); }

    void init()
    {
        QVERIFY(clearWorkingFolder());
        window_ = openWindow(kComma, &messages_, &prompts_);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    void eachDialogGivesEachAccessKeyOnce_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Identificação") << u"mnuIdentification"_s;
        QTest::newRow("Critérios") << u"mnuCriteria"_s;
        QTest::newRow("Dimensionar") << u"mnuDesign"_s;
        QTest::newRow("Sondagem") << u"mnuBoringLog"_s;
    }

    void eachDialogGivesEachAccessKeyOnce()
    {
        QFETCH(QString, command);
        typeWithTab(workedExampleTexts(kComma)); // Dimensionar opens on the loads typed
        QAction *action = actionNamed(*window_, command);
        QVERIFY(action);
        QStringList repeated{u"the dialog did not show"_s};
        QVERIFY(whenModalShows([&] { action->trigger(); },
                               [&](QDialog &dialog) { repeated = repeatedAccessKeys(dialog); }));
        QCOMPARE(repeated.join(u", "_s), QString());
    }
};

} // namespace garno7

QTEST_MAIN(garno7::AccessKeysTest)
#include "access_keys_test.moc"
