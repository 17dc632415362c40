// Identificação… as a keyboard user meets it: Alt and a letter reaches each
// line, Enter keeps, Esc drops, and every line stays one line.

#include "window/identification_dialog.h"
#include "window_test.h"

#include <QClipboard>
#include <QLabel>
#include <QSet>

using namespace Qt::StringLiterals;

namespace garno7 {

class IdentificationTest : public WindowTest {
    Q_OBJECT

private:
    RecordingPresenter messages_;
    ScriptedPrompts prompts_;
    std::unique_ptr<FrmIO> window_;

    QString path(const QString &name) const { return workPath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(isReady()); }

    void init()
    {
        messages_.shown.clear();
        prompts_ = ScriptedPrompts();
        QVERIFY(clearWorkingFolder());
        window_ = openWindow(kComma, &messages_, &prompts_);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    // Identificação… from the keyboard: Alt and a letter reaches each line,
    // Enter keeps what was typed, Esc drops it.
    void identificationDialogWorksFromTheKeyboard()
    {
        window_->setIdentification(exampleIdentification());
        QStringList labels;
        bool everyLineReached = true;
        const bool shown =
            whenModalShows([&] { actionNamed(*window_, u"mnuIdentification"_s)->trigger(); },
                           [&](QDialog &dialog) {
                               QSet<QChar> keys;
                               for (const IdentificationField &field : kIdentificationFields) {
                                   auto *line = dialog.findChild<QLineEdit *>(identificationLineName(field));
                                   QLabel *label = nullptr;
                                   for (QLabel *candidate : dialog.findChildren<QLabel *>())
                                       if (candidate->buddy() == line)
                                           label = candidate;
                                   if (!line || !label) {
                                       everyLineReached = false;
                                       continue;
                                   }
                                   labels.append(label->text());
                                   const QChar key = label->text().at(label->text().indexOf(u'&') + 1).toLower();
                                   keys.insert(key);
                                   QTest::keyClick(&dialog, key.toLatin1(), Qt::AltModifier);
                                   everyLineReached = everyLineReached && QApplication::focusWidget() == line;
                               }
                               everyLineReached =
                                   everyLineReached && keys.size() == qsizetype(kIdentificationFields.size());
                               auto *revision = dialog.findChild<QLineEdit *>(u"txtrevisao"_s);
                               revision->setFocus();
                               revision->selectAll();
                               QTest::keyClicks(revision, u"R1"_s);
                               QTest::keyClick(revision, Qt::Key_Return);
                           },
                           u"dlgIdentification"_s);
        QVERIFY(shown);
        QVERIFY(everyLineReached);
        QCOMPARE(labels.size(), qsizetype(kIdentificationFields.size()));
        QCOMPARE(labels.front(), u"&Obra"_s);
        QCOMPARE(labels[6], u"CRE&A"_s);
        Identification expected = exampleIdentification();
        expected.revisao = u"R1"_s;
        QCOMPARE(window_->identification(), expected);

        QVERIFY(whenModalShows([&] { actionNamed(*window_, u"mnuIdentification"_s)->trigger(); },
                               [](QDialog &dialog) {
                                   QTest::keyClicks(QApplication::focusWidget(), u"Outra obra"_s);
                                   QTest::keyClick(&dialog, Qt::Key_Escape);
                               },
                               u"dlgIdentification"_s));
        QCOMPARE(window_->identification(), expected);
    }

    // A pasted address keeps to one line, as the form's fields do: a line
    // break would make the saved document one that no GARNO7 opens.
    void identificationLinesStayOnOneLine()
    {
        QApplication::clipboard()->setText(u"Rua das Acácias, 120\r\nSão Paulo"_s);
        QVERIFY(whenModalShows([&] { actionNamed(*window_, u"mnuIdentification"_s)->trigger(); },
                               [](QDialog &dialog) {
                                   auto *local = dialog.findChild<QLineEdit *>(u"txtlocal"_s);
                                   local->setFocus();
                                   QTest::keyClick(local, Qt::Key_V, Qt::ControlModifier);
                                   QTest::keyClick(local, Qt::Key_Return);
                               },
                               u"dlgIdentification"_s));
        QCOMPARE(window_->identification().local, u"Rua das Acácias, 120 São Paulo"_s);

        prompts_.documentToSavePath = path(u"endereco.garno7"_s);
        actionNamed(*window_, u"mnuSave"_s)->trigger();
        QVERIFY(window_->openDocument(prompts_.documentToSavePath));
        QCOMPARE(window_->identification().local, u"Rua das Acácias, 120 São Paulo"_s);
    }
};

} // namespace garno7

QTEST_MAIN(garno7::IdentificationTest)
#include "identification_test.moc"
