// The recent documents of the Arquivo menu: up to eight, newest first, each
// opening its document; long names shortened; a settings file that is no
// file of this program's is not read.

#include "window_test.h"

#include <QMenu>
#include <QScreen>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace garno7 {

class RecentDocumentsTest : public WindowTest {
    Q_OBJECT

private:
    RecordingPresenter messages_;
    ScriptedPrompts prompts_;
    std::unique_ptr<FrmIO> window_;

    QString path(const QString &name) const { return workPath(name); }
    QLineEdit *field(Quantity quantity) const { return fieldOf(*window_, quantity); }

    void reopen(const QLocale &locale)
    {
        window_.reset();
        window_ = openWindow(locale, &messages_, &prompts_);
        QVERIFY(window_);
    }

    void pressInBb(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        field(Quantity::Bb)->setFocus();
        QTest::keyClick(field(Quantity::Bb), key, modifiers);
    }

    // The worked example typed, identified and saved as E12.garno7.
    QString savedExample(const QLocale &locale)
    {
        typeWithTab(workedExampleTexts(locale));
        window_->setIdentification(exampleIdentification());
        prompts_.documentToSavePath = path(u"E12.garno7"_s);
        pressInBb(Qt::Key_G);
        return prompts_.documentToSavePath;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(isReady()); }

    void init()
    {
        messages_.shown.clear();
        prompts_ = ScriptedPrompts();
        QVERIFY(clearWorkingFolder());
        QFile::remove(QSettings(u"GARNO7"_s, u"GARNO7"_s).fileName()); // no recent documents
        reopen(kComma);
    }

    void cleanup() { window_.reset(); }

    // Up to eight, newest first, each opening its document; one that has
    // gone says so and leaves the list.
    void recentDocumentsOpenFromTheFileMenu()
    {
        QStringList saved;
        for (int i = 1; i <= RecentDocuments::kMost + 1; ++i) {
            prompts_.documentToSavePath = path(u"E%1.garno7"_s.arg(i));
            QTest::keyClicks(field(Quantity::Bb), u"%1"_s.arg(i));
            pressInBb(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
            saved.prepend(prompts_.documentToSavePath);
        }
        saved.removeLast();

        QMenu *file = window_->findChild<QMenu *>(u"mnuFile"_s);
        QStringList entries;
        for (int i = 1; i <= RecentDocuments::kMost; ++i) {
            const QAction *entry = actionNamed(*window_, u"mnuRecent%1"_s.arg(i));
            QVERIFY(entry && file->actions().contains(entry));
            QCOMPARE(entry->toolTip(), QDir::toNativeSeparators(saved[i - 1]));
            entries.append(entry->text());
        }
        QCOMPARE(entries.front(), u"&1 E9.garno7"_s);
        QCOMPARE(entries.back(), u"&8 E2.garno7"_s);
        QVERIFY(!actionNamed(*window_, u"mnuRecent9"_s));

        actionNamed(*window_, u"mnuRecent8"_s)->trigger();
        QCOMPARE(window_->documentPath(), saved.back());
        QCOMPARE(actionNamed(*window_, u"mnuRecent1"_s)->text(), u"&1 E2.garno7"_s);

        QVERIFY(QFile::remove(saved.front()));
        actionNamed(*window_, u"mnuRecent2"_s)->trigger(); // E9, gone
        QCOMPARE(messages_.shown.size(), 1);
        QVERIFY(messages_.shown.front().text.startsWith(u"Não foi possível abrir o arquivo "_s));
        QCOMPARE(window_->documentPath(), saved.back());
        QCOMPARE(actionNamed(*window_, u"mnuRecent2"_s)->text(), u"&2 E8.garno7"_s);

        // The list outlives the window.
        reopen(kPoint);
        QCOMPARE(actionNamed(*window_, u"mnuRecent1"_s)->text(), u"&1 E2.garno7"_s);
    }

    // A recent document's long name keeps its start and end in the menu,
    // which stays narrower than the screen; the tooltip has the path whole.
    void longRecentNamesAreShortenedInTheMenu()
    {
        const QString path = workPath(u"Edifício "_s + QString(100000, u'A') + u" - E12.garno7"_s);
        QSettings(u"GARNO7"_s, u"GARNO7"_s).setValue(u"documentosRecentes"_s, QStringList{path});
        reopen(kComma);
        QMenu *file = window_->findChild<QMenu *>(u"mnuFile"_s);
        const QAction *entry = actionNamed(*window_, u"mnuRecent1"_s);
        QVERIFY(entry);
        QVERIFY(entry->text().startsWith(u"&1 Edifício AAA"_s));
        QVERIFY(entry->text().endsWith(u"A - E12.garno7"_s));
        QVERIFY(entry->text().contains(u'…'));
        QCOMPARE(entry->toolTip(), QDir::toNativeSeparators(path));
        QVERIFY(file->sizeHint().width() < window_->screen()->availableGeometry().width() / 2);
    }

    // A settings file far larger than any this program writes (junk of
    // 2 MB, holding a list) is not read: the window starts without its
    // list, and the next list stored sets the file aside.
    void anOversizedSettingsFileIsNotRead()
    {
        window_.reset();
        const QString settingsPath = QSettings(u"GARNO7"_s, u"GARNO7"_s).fileName();
        QCOMPARE(settingsPath, QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(u"GARNO7/GARNO7.conf"_s));
        QByteArray junk = "[General]\ndocumentosRecentes=" + QFile::encodeName(path(u"antigo.garno7"_s)) +
                          "\nlixo=" + QByteArray(2 * 1024 * 1024, 'x') + '\n';
        QVERIFY(writeBytes(settingsPath, junk));

        reopen(kComma);
        QVERIFY(!actionNamed(*window_, u"mnuRecent1"_s));
        savedExample(kComma);
        QCOMPARE(actionNamed(*window_, u"mnuRecent1"_s)->text(), u"&1 E12.garno7"_s);
        QVERIFY(QFileInfo(settingsPath).size() < 4096);
        QCOMPARE(bytesOf(settingsPath + u".grande"_s), junk);
    }
};

} // namespace garno7

QTEST_MAIN(garno7::RecentDocumentsTest)
#include "recent_documents_test.moc"
