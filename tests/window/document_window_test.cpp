// The pile's document from the window: save, reopen under either locale,
// refuse what is no document, never drop typed work without asking.

#include "command/document.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QSettings>

#include <functional>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QStringList fieldTexts(const FrmIO &window)
{
    QStringList texts;
    for (const QuantityInfo &row : fieldQuantities())
        texts.append(window.text(row.id));
    return texts;
}

} // namespace

class DocumentWindowTest : public WindowTest {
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

    void titleNamesTheDocumentAndMarksChanges()
    {
        QCOMPARE(window_->windowTitle(), u"Sem título[*] — GARNO7"_s);
        QVERIFY(!window_->isWindowModified());

        QTest::keyClicks(field(Quantity::Bb), u"6"_s);
        QVERIFY(window_->isWindowModified());
        // Back to what was saved is no change.
        QTest::keyClick(field(Quantity::Bb), Qt::Key_Backspace);
        QVERIFY(!window_->isWindowModified());

        const QString saved = savedExample(kComma);
        QCOMPARE(window_->windowTitle(), u"E12.garno7[*] — GARNO7"_s);
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(window_->documentPath(), saved);

        Identification changed = exampleIdentification();
        changed.revisao = u"R2"_s;
        window_->setIdentification(changed);
        QVERIFY(window_->isWindowModified());
    }

    // Save under a decimal comma, reopen under a decimal point or a comma:
    // the same values, shown with the locale's separator, the results
    // recalculated, and GARNO7.TXT the same after Calcular.
    void savedDesignReopensAsItWas_data()
    {
        QTest::addColumn<QLocale>("reopenedUnder");
        QTest::newRow("pt_BR to en_US") << kPoint;
        QTest::newRow("pt_BR to pt_BR") << kComma;
    }

    void savedDesignReopensAsItWas()
    {
        QFETCH(QLocale, reopenedUnder);
        const QString saved = savedExample(kComma);
        QCOMPARE(prompts_.asked, QStringList{u"salvar: "_s + path(u"E12 - Edifício Aurora.garno7"_s)});
        QVERIFY(messages_.shown.isEmpty());
        pressInBb(Qt::Key_C);
        const QByteArray resultsFile = bytesOf(u"GARNO7.TXT"_s);
        QVERIFY(!resultsFile.isEmpty());
        QVERIFY(QFile::remove(u"GARNO7.TXT"_s));

        reopen(reopenedUnder);
        messages_.shown.clear();
        QVERIFY(window_->openDocument(saved));
        QVERIFY(messages_.shown.isEmpty());
        for (const auto &[quantity, text] : workedExampleTexts(reopenedUnder))
            QCOMPARE(window_->text(quantity), text);
        QCOMPARE(window_->text(Quantity::Gamaf), reopenedUnder == kPoint ? u"1.4"_s : u"1,4"_s);
        QCOMPARE(window_->identification(), exampleIdentification());
        QCOMPARE(window_->text(Quantity::Pa), u"259"_s);
        QCOMPARE(window_->text(Quantity::As), reopenedUnder == kPoint ? u"10.05"_s : u"10,05"_s);
        QCOMPARE(window_->windowTitle(), u"E12.garno7[*] — GARNO7"_s);
        QVERIFY(!window_->isWindowModified());
        QVERIFY(!QFile::exists(u"GARNO7.TXT"_s)); // opening calculates, it does not run Calcular

        pressInBb(Qt::Key_C);
        QCOMPARE(bytesOf(u"GARNO7.TXT"_s), resultsFile);
    }

    // Whatever was typed is saved, numbers or not, and comes back.
    void textsThatAreNoNumbersComeBackAsTyped()
    {
        const TypedTexts typed =
            workedExampleTexts(kComma, {{Quantity::Nf, u"dez"_s}, {Quantity::P, u""_s}, {Quantity::M, u"1.000"_s}});
        typeWithTab(typed);
        prompts_.documentToSavePath = path(u"rascunho.garno7"_s);
        pressInBb(Qt::Key_G);

        reopen(kComma);
        QVERIFY(window_->openDocument(prompts_.documentToSavePath));
        for (const auto &[quantity, text] : typed)
            QCOMPARE(window_->text(quantity), text);
        QCOMPARE(window_->text(Quantity::Pa), QString()); // the inputs do not calculate
        QVERIFY(messages_.shown.isEmpty());
    }

    void refusedFileLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cause");
        const QByteArray valid = writeDocument(
            documentOf(InputTexts::readFrom(workedExampleStore(kComma)), exampleIdentification(), kComma));
        QJsonObject root = QJsonDocument::fromJson(valid).object();
        auto edited = [&root](const std::function<void(QJsonObject &)> &edit) {
            QJsonObject copy = root;
            edit(copy);
            return QJsonDocument(copy).toJson();
        };
        auto withInput = [&](const QString &key, const QJsonValue &value) {
            return edited([&](QJsonObject &document) {
                QJsonObject inputs = document.value(u"dados"_s).toObject();
                if (value.isUndefined())
                    inputs.remove(key);
                else
                    inputs.insert(key, value);
                document.insert(u"dados"_s, inputs);
            });
        };
        QTest::newRow("not JSON") << QByteArray("40\r\n1000\r\n80\r\n")
                                  << u"O conteúdo não é JSON: valor inválido perto do byte 1"_s;
        QTest::newRow("truncated") << valid.first(valid.size() / 2)
                                   << u"O documento está incompleto: o arquivo termina no byte %1"_s.arg(valid.size() /
                                                                                                         2);
        QTest::newRow("wrong format name")
            << edited([](QJsonObject &document) { document.insert(u"formato"_s, u"GARNO8"_s); })
            << u"O conteúdo não é um documento do GARNO7: \"formato\" é \"GARNO8\""_s;
        QTest::newRow("newer major version")
            << edited([](QJsonObject &document) { document.insert(u"versao"_s, u"2.1"_s); })
            << u"O documento é da versão 2.1 do formato, mais nova que a que este programa lê (1.x): abra-o com um "
               "GARNO7 mais novo"_s;
        QTest::newRow("missing key") << withInput(u"De"_s, QJsonValue::Undefined)
                                     << u"Falta \"De\" (Comprimento da estaca) em \"dados\""_s;
        QTest::newRow("not a number") << withInput(u"P"_s, QJsonValue(true))
                                      << u"\"P\" (Carga axial) é true, não um número nem um texto"_s;
    }

    void refusedFileLeavesTheWindowAsItWas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cause);
        const QString saved = savedExample(kComma);
        QTest::keyClicks(field(Quantity::Bb), u"5"_s); // typed after saving
        const QStringList before = fieldTexts(*window_);
        const QString bad = path(u"ruim.garno7"_s);
        QVERIFY(writeBytes(bad, bytes));
        messages_.shown.clear();

        QVERIFY(!window_->openDocument(bad));

        QCOMPARE(messages_.shown.size(), 1);
        QCOMPARE(messages_.shown.front().icon, MessageIcon::Critical);
        QCOMPARE(messages_.shown.front().text,
                 u"Não foi possível abrir o arquivo %1\n%2"_s.arg(QDir::toNativeSeparators(bad), cause));
        QCOMPARE(fieldTexts(*window_), before);
        QCOMPARE(window_->identification(), exampleIdentification());
        QCOMPARE(window_->documentPath(), saved);
        QVERIFY(window_->isWindowModified());
    }

    // Sair (Ctrl+S), the close button, Novo and Abrir ask before they drop
    // what was typed; a window with nothing typed since its last save does
    // as it did before documents.
    void unsavedChangesAreNeverDroppedSilently_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<UnsavedChanges>("answer");
        QTest::addColumn<QString>("savePath");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");

        const QString savePath = u"rascunho.garno7"_s;
        const QString noFolder = u"sem-pasta/rascunho.garno7"_s;
        for (const QString &how : {u"Ctrl+S"_s, u"fechar"_s, u"Novo"_s, u"Abrir"_s}) {
            auto row = [&how](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(how + u", "_s + QLatin1StringView(name)));
            };
            row("nothing typed") << how << false << UnsavedChanges::Cancel << QString() << true << false;
            row("Cancelar") << how << true << UnsavedChanges::Cancel << QString() << false << false;
            row("Descartar") << how << true << UnsavedChanges::Discard << QString() << true << false;
            row("Salvar") << how << true << UnsavedChanges::Save << savePath << true << true;
            row("Salvar, dialog cancelled") << how << true << UnsavedChanges::Save << QString() << false << false;
            row("Salvar fails") << how << true << UnsavedChanges::Save << noFolder << false << false;
        }
    }

    void unsavedChangesAreNeverDroppedSilently()
    {
        QFETCH(QString, how);
        QFETCH(bool, typed);
        QFETCH(UnsavedChanges, answer);
        QFETCH(QString, savePath);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        if (typed)
            QTest::keyClicks(field(Quantity::Be), u"40"_s);
        prompts_.unsavedChanges = answer;
        prompts_.documentToSavePath = savePath.isEmpty() ? QString() : path(savePath);

        if (how == u"Ctrl+S")
            pressInBb(Qt::Key_S);
        else if (how == u"fechar")
            window_->close();
        else if (how == u"Novo")
            pressInBb(Qt::Key_N);
        else
            pressInBb(Qt::Key_O);

        QCOMPARE(prompts_.asked.contains(u"alterações: Sem título"_s), typed);
        const bool leaves = how == u"Ctrl+S" || how == u"fechar";
        if (leaves)
            QCOMPARE(window_->isVisible(), !goesOn);
        if (how == u"Novo")
            QCOMPARE(window_->text(Quantity::Be), goesOn ? QString() : u"40"_s);
        if (how == u"Abrir")
            QCOMPARE(prompts_.asked.last().startsWith(u"abrir: "_s), goesOn);
        QCOMPARE(QFile::exists(path(u"rascunho.garno7"_s)), saved);
        if (saved)
            QCOMPARE(read(path(u"rascunho.garno7"_s)).input(Quantity::Be), DocumentInput(40.0));
        if (!goesOn && typed) {
            QVERIFY(window_->isWindowModified());
            QCOMPARE(window_->text(Quantity::Be), u"40"_s);
        }
        const bool failed = savePath.startsWith(u"sem-pasta"_s);
        QCOMPARE(messages_.shown.size(), failed ? 1 : 0);
        if (failed)
            QVERIFY(messages_.shown.front().text.startsWith(
                u"Não foi possível gravar o arquivo %1\n"_s.arg(QDir::toNativeSeparators(path(savePath)))));
    }

    // Saving again goes to the same file without asking; Salvar como asks
    // again, offering the current name.
    void saveGoesToTheSameFileAndSaveAsAsks()
    {
        const QString first = savedExample(kComma);
        prompts_.asked.clear();
        field(Quantity::Bb)->end(false);
        QTest::keyClicks(field(Quantity::Bb), u"0"_s);
        pressInBb(Qt::Key_G);
        QVERIFY(prompts_.asked.isEmpty());
        QCOMPARE(read(first).input(Quantity::Bb), DocumentInput(u"600"_s));

        prompts_.documentToSavePath = path(u"E12-R1.garno7"_s);
        pressInBb(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(prompts_.asked, QStringList{u"salvar: "_s + first});
        QCOMPARE(window_->documentPath(), prompts_.documentToSavePath);
        QCOMPARE(window_->windowTitle(), u"E12-R1.garno7[*] — GARNO7"_s);
    }

    // A document opened through a symbolic link is saved, with Salvar, to
    // the file the link names, as editors do; the link stays a link.
    void aDocumentOpenedThroughALinkIsSavedToTheFileItNames()
    {
        const QString saved = savedExample(kComma);
        QVERIFY(QDir().mkpath(path(u"atalhos"_s)));
        const QString link = path(u"atalhos/atual.garno7"_s);
        QVERIFY(QFile::link(u"../E12.garno7"_s, link));
        QVERIFY(window_->openDocument(link));
        QCOMPARE(window_->documentPath(), QFileInfo(saved).canonicalFilePath());

        field(Quantity::Bb)->end(false);
        QTest::keyClicks(field(Quantity::Bb), u"0"_s);
        messages_.shown.clear();
        pressInBb(Qt::Key_G);
        QVERIFY2(messages_.shown.isEmpty(), qPrintable(messages_.shown.value(0).text));
        QVERIFY(!window_->isWindowModified());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(saved).canonicalFilePath());
        QCOMPARE(read(saved).input(Quantity::Bb), DocumentInput(u"600"_s));
    }

    void aFailedSaveSaysWhyAndKeepsTheDocumentModified()
    {
        const QString first = savedExample(kComma);
        const QByteArray before = bytesOf(first);
        QTest::keyClicks(field(Quantity::Bb), u"0"_s);
        QVERIFY(QFile::remove(first));
        QVERIFY(QDir().mkdir(first)); // the file's place is taken by a folder
        messages_.shown.clear();

        pressInBb(Qt::Key_G);

        QCOMPARE(messages_.shown.size(), 1);
        const QStringList lines = messages_.shown.front().text.split(u'\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], u"Não foi possível gravar o arquivo %1"_s.arg(QDir::toNativeSeparators(first)));
        QVERIFY(!lines[1].isEmpty());
        QVERIFY(window_->isWindowModified());
        QCOMPARE(window_->documentPath(), first);
        QVERIFY(!before.isEmpty());
    }

    void novoStartsAnUntitledDocument()
    {
        savedExample(kComma);
        pressInBb(Qt::Key_C);
        messages_.shown.clear();
        pressInBb(Qt::Key_N);
        for (const QuantityInfo &row : fieldQuantities())
            if (row.role != Role::Fixed)
                QCOMPARE(window_->text(row.id), QString());
        QCOMPARE(window_->text(Quantity::Gamac), u"1,4"_s);
        QCOMPARE(window_->identification(), Identification{});
        QCOMPARE(window_->windowTitle(), u"Sem título[*] — GARNO7"_s);
        QCOMPARE(window_->documentPath(), QString());
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(QApplication::focusWidget(), field(Quantity::Bb));
    }

    // A newer version's document opens read-only: Salvar asks for a new
    // name, the file opened keeps its bytes, and the copy is this version's
    // with what this version does not read kept.
    void aNewerVersionOpensReadOnly()
    {
        const QString saved = savedExample(kComma);
        QJsonObject root = QJsonDocument::fromJson(bytesOf(saved)).object();
        root.insert(u"versao"_s, u"1.99999"_s);
        root.insert(u"revisoes"_s, u"R0: emissão inicial"_s);
        const QByteArray newer = QJsonDocument(root).toJson();
        QVERIFY(writeBytes(saved, newer));

        messages_.shown.clear();
        QVERIFY(window_->openDocument(saved));
        QCOMPARE(messages_.shown.size(), 1);
        QVERIFY(messages_.shown.front().text.contains(u"só para leitura"_s));
        QCOMPARE(window_->windowTitle(), u"E12.garno7 (somente leitura)[*] — GARNO7"_s);
        QCOMPARE(window_->text(Quantity::Pa), u"259"_s);

        QTest::keyClicks(field(Quantity::Bb), u"0"_s);
        prompts_.asked.clear();
        prompts_.documentToSavePath = path(u"E12 copia.garno7"_s);
        pressInBb(Qt::Key_G);
        QCOMPARE(prompts_.asked, QStringList{u"salvar: "_s + saved});
        QCOMPARE(bytesOf(saved), newer);
        const QJsonObject written = QJsonDocument::fromJson(bytesOf(prompts_.documentToSavePath)).object();
        QCOMPARE(written.value(u"versao"_s), u"1.2"_s);
        QCOMPARE(written.value(u"revisoes"_s), u"R0: emissão inicial"_s);
        QCOMPARE(written.value(u"dados"_s).toObject().value(u"Bb"_s), u"600"_s);
        QCOMPARE(window_->windowTitle(), u"E12 copia.garno7[*] — GARNO7"_s);
    }

    // "1,000" under en_US is no number (digits are never grouped); under
    // pt_BR it would read as 1. It comes back as it was, named, never
    // calculated with, and saved as it was.
    void aTextThatWasNoNumberStaysOneUnderAnotherLocale()
    {
        reopen(kPoint);
        typeWithTab(workedExampleTexts(kPoint, {{Quantity::P, u"1,000"_s}}));
        prompts_.documentToSavePath = path(u"E12.garno7"_s);
        pressInBb(Qt::Key_G);
        const QByteArray saved = bytesOf(prompts_.documentToSavePath);

        reopen(kComma);
        messages_.shown.clear();
        QVERIFY(window_->openDocument(prompts_.documentToSavePath));
        QCOMPARE(window_->text(Quantity::P), u"1,000"_s);
        QCOMPARE(window_->text(Quantity::Pa), QString());
        QCOMPARE(messages_.shown.size(), 1);
        QVERIFY(messages_.shown.front().text.endsWith(u"\nP(kN): \"1,000\""_s));

        messages_.shown.clear();
        pressInBb(Qt::Key_C);
        QCOMPARE(messages_.shown.size(), 1);
        QVERIFY(messages_.shown.front().text.contains(u"\"1,000\" não era número"_s));
        QCOMPARE(QApplication::focusWidget(), field(Quantity::P));
        QVERIFY(!QFile::exists(u"GARNO7.TXT"_s));

        pressInBb(Qt::Key_G);
        QVERIFY(!window_->isWindowModified());
        QCOMPARE(bytesOf(prompts_.documentToSavePath), saved);
    }

    void abrirOffersTheDocumentsFolderAndOpensTheChoice()
    {
        const QString saved = savedExample(kComma);
        pressInBb(Qt::Key_N);
        prompts_.asked.clear();
        prompts_.documentToOpenPath = saved;
        pressInBb(Qt::Key_O);
        QCOMPARE(prompts_.asked, QStringList{u"abrir: "_s + workingFolder()});
        QCOMPARE(window_->documentPath(), saved);
        QCOMPARE(window_->text(Quantity::Be), u"40"_s);
    }

    // The one test with the real question box: Portuguese buttons, Esc is
    // Cancelar, Descartar lets the window close.
    void realQuestionBoxAnswersWithItsThreeButtons()
    {
        window_.reset();
        window_ = openWindow(kComma, &messages_, nullptr);
        QVERIFY(window_);
        QTest::keyClicks(field(Quantity::Be), u"40"_s);

        QString text;
        QStringList buttons;
        auto answerWith = [&](std::optional<QString> buttonText) {
            return [&, buttonText](QDialog &dialog) {
                auto &box = static_cast<QMessageBox &>(dialog);
                text = box.text();
                buttons.clear();
                for (const QAbstractButton *button : box.buttons())
                    buttons.append(button->text());
                if (!buttonText) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                    return;
                }
                for (QAbstractButton *button : box.buttons())
                    if (button->text() == *buttonText)
                        button->click();
            };
        };
        auto closeWindow = [&] {
            window_->activateWindow(); // back from the box
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            pressInBb(Qt::Key_S);
        };
        QVERIFY(whenModalShows(closeWindow, answerWith(std::nullopt)));
        QCOMPARE(text, u"Salvar as alterações em “Sem título”?"_s);
        buttons.sort();
        QCOMPARE(buttons, (QStringList{u"&Cancelar"_s, u"&Descartar"_s, u"&Salvar"_s}));
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->text(Quantity::Be), u"40"_s);

        QVERIFY(whenModalShows(closeWindow, answerWith(u"&Descartar"_s)));
        QVERIFY(!window_->isVisible());
    }

private:
    static PileDocument read(const QString &file)
    {
        auto outcome = readDocumentFile(file);
        return std::holds_alternative<PileDocument>(outcome) ? std::get<PileDocument>(outcome) : PileDocument{};
    }
};

} // namespace garno7

QTEST_MAIN(garno7::DocumentWindowTest)
#include "document_window_test.moc"
