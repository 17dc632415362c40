// Ending without Sair: a termination signal keeps the unsaved work in a
// recovery copy that the next start offers; the desktop's logout asks as
// closing does; the copy follows the work and goes once it is saved.

#include "window/recovery_copy.h"
#include "window/termination_signals.h"
#include "window_test.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSessionManager>

#include <csignal>

using namespace Qt::StringLiterals;

namespace garno7 {

class SessionTest : public WindowTest {
    Q_OBJECT

private:
    RecordingPresenter messages_;
    ScriptedPrompts prompts_;
    std::unique_ptr<FrmIO> window_;

    QString recoveryFolder() const { return QDir(dataFolder()).filePath(u"recuperacao"_s); }
    QLineEdit *field(Quantity quantity) const { return fieldOf(*window_, quantity); }

    std::unique_ptr<FrmIO> startWindow()
    {
        auto window = std::make_unique<FrmIO>(kComma, &messages_, &prompts_, recoveryFolder());
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get()) ? std::move(window) : nullptr;
    }

    QStringList copies() const { return QDir(recoveryFolder()).entryList({u"*.json"_s}, QDir::Files); }

    // A copy left by a run that has ended, of `document` opened from `path`.
    void leaveCopy(const QString &name, const PileDocument &document, const QString &path)
    {
        QVERIFY(QDir().mkpath(recoveryFolder()));
        const QJsonObject root{{u"documento"_s, path},
                               {u"momento"_s, u"2026-03-02T14:05:00"_s},
                               {u"copia"_s, QJsonDocument::fromJson(writeDocument(document)).object()}};
        QFile file(QDir(recoveryFolder()).filePath(name + u".json"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(root).toJson());
    }

    static PileDocument example(const TypedTexts &changes = {})
    {
        return documentOf(InputTexts::readFrom(workedExampleStore(kComma, changes)), exampleIdentification(), kComma);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(isReady()); }

    void init()
    {
        messages_.shown.clear();
        prompts_ = ScriptedPrompts();
        QVERIFY(clearWorkingFolder());
        QVERIFY(QDir(recoveryFolder()).removeRecursively());
        window_ = startWindow();
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    // SIGTERM cannot wait for an answer: the window goes at once, without a
    // question, and its unsaved work is in the recovery copy. The next start
    // offers it and Recuperar puts it back, still to be saved.
    void sigtermKeepsTheWorkForTheNextStart()
    {
        onTerminationSignal(window_.get(), [this](int) { window_->endWithoutAsking(); });
        typeWithTab(workedExampleTexts(kComma, {{Quantity::P, u"450"_s}}));
        std::raise(SIGTERM);
        QTRY_VERIFY(!window_->isVisible());
        QVERIFY(prompts_.asked.isEmpty());
        QCOMPARE(copies().size(), 1);

        window_.reset(); // the run ends
        window_ = startWindow();
        prompts_.recovery = RecoveryChoice::Restore;
        QVERIFY(window_->offerRecovery());
        QCOMPARE(prompts_.asked, QStringList{u"recuperar: Sem título"_s});
        for (const auto &[quantity, text] : workedExampleTexts(kComma, {{Quantity::P, u"450"_s}}))
            QCOMPARE(window_->text(quantity), text);
        QCOMPARE(window_->text(Quantity::Pa), u"259"_s); // calculated, as on opening
        QVERIFY(window_->isWindowModified());
        QCOMPARE(window_->windowTitle(), u"Sem título[*] — GARNO7"_s);
    }

    // The copy of a saved document names it: restored, the window holds that
    // document again, changed where the copy differs from the file.
    void aRestoredCopyGoesBackToItsDocument()
    {
        const QString saved = workPath(u"E12.garno7"_s);
        QVERIFY(!saveDocumentFile(saved, example()));
        leaveCopy(u"1"_s, example({{Quantity::P, u"450"_s}}), saved);
        prompts_.recovery = RecoveryChoice::Restore;
        QVERIFY(window_->offerRecovery());
        QCOMPARE(prompts_.asked, QStringList{u"recuperar: E12.garno7"_s});
        QCOMPARE(window_->documentPath(), saved);
        QCOMPARE(window_->text(Quantity::P), u"450"_s);
        QCOMPARE(window_->identification(), exampleIdentification());
        QVERIFY(window_->isWindowModified());

        prompts_.asked.clear();
        QTest::keyClick(field(Quantity::Bb), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(prompts_.asked.isEmpty()); // to the same file, without asking
        QCOMPARE(std::get<PileDocument>(readDocumentFile(saved)).input(Quantity::P), DocumentInput(450.0));
        QVERIFY(copies().isEmpty());
    }

    // Descartar deletes the copy; Agora não keeps it for the next start; a
    // copy whose run still goes is never offered.
    void copiesAreOfferedOnlyWhenTheirRunHasEnded()
    {
        leaveCopy(u"1"_s, example({{Quantity::P, u"450"_s}}), QString());
        RecoveryCopy live(recoveryFolder()); // this process's own, locked
        QVERIFY(!live.keep(example({{Quantity::P, u"600"_s}}), QString()));
        QCOMPARE(copies().size(), 2);

        prompts_.recovery = RecoveryChoice::Keep;
        QVERIFY(!window_->offerRecovery());
        QCOMPARE(prompts_.asked.size(), 1);
        QCOMPARE(copies().size(), 2);

        prompts_.recovery = RecoveryChoice::Discard;
        QVERIFY(!window_->offerRecovery());
        QCOMPARE(prompts_.asked.size(), 2);
        QVERIFY(live.holdsCopy());
        QCOMPARE(copies().size(), 1); // the live one
        QCOMPARE(window_->text(Quantity::P), QString());
    }

    // The copy is kept a moment after a change, so a crash loses only that
    // moment, and it goes once the work is saved.
    void theCopyFollowsTheUnsavedWork()
    {
        QTest::keyClicks(field(Quantity::Be), u"40"_s);
        QTRY_COMPARE_WITH_TIMEOUT(copies().size(), 1, 10000);
        prompts_.documentToSavePath = workPath(u"E1.garno7"_s);
        QTest::keyClick(field(Quantity::Be), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(copies().isEmpty());
        window_->close();
        QVERIFY(copies().isEmpty());
    }

    // The desktop's logout asks as closing does where the session manager
    // lets the program ask: Cancelar keeps the session and the work,
    // Salvar saves, Descartar drops the copy. Where it may not ask, the work
    // is in the copy.
    void endOfSessionAsksAsClosingDoes_data()
    {
        QTest::addColumn<bool>("mayAsk");
        QTest::addColumn<UnsavedChanges>("answer");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("copyKept");
        QTest::addColumn<bool>("saved");
        QTest::newRow("may not ask") << false << UnsavedChanges::Cancel << true << false << true << false;
        QTest::newRow("Cancelar") << true << UnsavedChanges::Cancel << false << true << true << false;
        QTest::newRow("Salvar") << true << UnsavedChanges::Save << true << true << false << true;
        QTest::newRow("Descartar") << true << UnsavedChanges::Discard << true << true << false << false;
    }

    void endOfSessionAsksAsClosingDoes()
    {
        QFETCH(bool, mayAsk);
        QFETCH(UnsavedChanges, answer);
        QFETCH(bool, ends);
        QFETCH(bool, asked);
        QFETCH(bool, copyKept);
        QFETCH(bool, saved);
        QTest::keyClicks(field(Quantity::Be), u"40"_s);
        prompts_.unsavedChanges = answer;
        prompts_.documentToSavePath = workPath(u"E1.garno7"_s);

        QCOMPARE(window_->endSession(mayAsk), ends);
        QCOMPARE(prompts_.asked.contains(u"alterações: Sem título"_s), asked);
        QCOMPARE(copies().size(), copyKept ? 1 : 0);
        QCOMPARE(QFile::exists(prompts_.documentToSavePath), saved);
        QCOMPARE(window_->text(Quantity::Be), u"40"_s);
    }

    // The real signal of the session manager reaches the window.
    void theSessionManagersSignalReachesTheWindow()
    {
        auto *manager = qApp->findChild<QSessionManager *>();
        QVERIFY(manager);
        QTest::keyClicks(field(Quantity::Be), u"40"_s);
        prompts_.unsavedChanges = UnsavedChanges::Cancel;
        Q_EMIT qApp->commitDataRequest(*manager);
        QCOMPARE(copies().size(), 1);
        QCOMPARE(prompts_.asked.contains(u"alterações: Sem título"_s), manager->allowsInteraction());
    }
};

} // namespace garno7

QTEST_MAIN(garno7::SessionTest)
#include "session_test.moc"
