#include "window/form_captions.h"
#include "window/frmIO.h"
#include "window/info_boxes.h"
#include "window_driver.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

QString focusedName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

class FrmIOTest : public QObject {
    Q_OBJECT

private:
    IsolatedSettings settings_;
    QTemporaryDir workingDirectory_;
    RecordingPresenter messages_;
    std::unique_ptr<FrmIO> window_;

    QLineEdit *field(const QString &name) const { return window_->findChild<QLineEdit *>(name); }

    void focusField(const QString &name)
    {
        field(name)->setFocus();
        QTRY_COMPARE(focusedName(), name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(workingDirectory_.isValid());
        QVERIFY(QDir::setCurrent(workingDirectory_.path()));
    }

    void init()
    {
        messages_.shown.clear();
        window_ = openWindow(kComma, &messages_);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    void windowIsFixedSizeWithItsTitleAndIcon()
    {
        QCOMPARE(window_->objectName(), u"frmIO"_s);
        QCOMPARE(window_->windowTitle(), u"Sem título[*] — GARNO7"_s);
        QCOMPARE(window_->centralWidget()->size(), QSize(1004, 461));
        QCOMPARE(window_->minimumSize(), window_->maximumSize());
        QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!window_->windowIcon().pixmap(QSize(32, 32)).isNull());
        QCOMPARE(window_->findChild<QWidget *>(u"picPile"_s)->geometry(), QRect(576, 24, 420, 427));
    }

    void focusStartsInBb() { QCOMPARE(focusedName(), u"txtBb"_s); }

    void tabVisitsTheInputsInGridOrderAndWraps()
    {
        const QStringList expected{u"txtBe"_s,    u"txtDe"_s,  u"txtHb"_s,  u"txtDeb"_s, u"txtDet"_s,
                                   u"txtGamaf"_s, u"txtP"_s,   u"txtM"_s,   u"txtNf"_s,  u"txtNp"_s,
                                   u"txtFil"_s,   u"txtFit"_s, u"txtcob"_s, u"txtBb"_s};
        QStringList visited;
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(focusedName());
        }
        QCOMPARE(visited, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusedName(), u"txtcob"_s);
    }

    // Field places in pixels: the grid's twips divided by 15.
    void fieldsSitOnTheGridWithTheirRole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("text");
        QTest::newRow("first input") << u"txtBb"_s << QPoint(72, 40) << true << QString();
        QTest::newRow("last input") << u"txtcob"_s << QPoint(360, 240) << true << QString();
        QTest::newRow("fixed, fourth column") << u"txtfyk"_s << QPoint(504, 200) << false << u"500"_s;
        QTest::newRow("fixed, decimal comma") << u"txtGamas"_s << QPoint(360, 200) << false << u"1,15"_s;
        QTest::newRow("fixed, γc") << u"txtGamac"_s << QPoint(72, 200) << false << u"1,4"_s;
        QTest::newRow("fixed, αp") << u"txtAlfap"_s << QPoint(360, 160) << false << u"13"_s;
        QTest::newRow("first result") << u"txtAf"_s << QPoint(72, 304) << false << QString();
        QTest::newRow("last result row") << u"txtst"_s << QPoint(360, 424) << false << QString();
    }

    void fieldsSitOnTheGridWithTheirRole()
    {
        QFETCH(QString, name);
        QFETCH(QPoint, topLeft);
        QFETCH(bool, editable);
        QFETCH(QString, text);
        QLineEdit *edit = field(name);
        QVERIFY2(edit, qPrintable(name));
        QCOMPARE(edit->geometry(), QRect(topLeft, QSize(57, 26)));
        QCOMPARE(edit->isReadOnly(), !editable);
        QCOMPARE(bool(edit->focusPolicy() & Qt::TabFocus), editable);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 0, 255));
    }

    void thirtyFourFieldsAndNoOthers() { QCOMPARE(window_->findChildren<QLineEdit *>().size(), 34); }

    // The fixed parameters read as numbers of the user's own locale.
    void fixedParametersFollowTheLocale()
    {
        window_.reset();
        window_ = openWindow(kPoint, &messages_);
        QVERIFY(window_);
        QCOMPARE(field(u"txtGamac"_s)->text(), u"1.4"_s);
        QCOMPARE(field(u"txtGamas"_s)->text(), u"1.15"_s);
        QCOMPARE(field(u"txtfck"_s)->text(), u"12"_s);
    }

    void accessibleNamesAndTooltipsDescribeTheQuantity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << u"txtBe"_s << u"Be(cm)"_s << u"Diâmetro da estaca"_s;
        QTest::newRow("greek") << u"txtGamaf"_s << u"γf"_s << u"Coeficiente de majoração das ações"_s;
        QTest::newRow("count") << u"txtNl"_s << u"Nl"_s << u"Número de barras longitudinais"_s;
        QTest::newRow("stirrups") << u"txtFit"_s << u"øt(mm)"_s << u"Diâmetro dos estribos"_s;
        QTest::newRow("area in cm²") << u"txtAf"_s << u"Af(cm²)"_s << u"Área lateral do fuste"_s;
        QTest::newRow("moment") << u"txtM"_s << u"M(kN·m)"_s << u"Momento fletor"_s;
    }

    void accessibleNamesAndTooltipsDescribeTheQuantity()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        QCOMPARE(field(name)->accessibleName(), accessibleName);
        QCOMPARE(field(name)->accessibleDescription(), description);

        // Hovering the caption, left of its field on the same row, shows the description.
        const auto *captions = window_->findChild<FormCaptions *>();
        QVERIFY(captions);
        const QRect box = field(name)->geometry();
        QString shown;
        for (int x = box.left() - 1; x > box.left() - 60 && shown.isEmpty(); --x)
            shown = captions->toolTipAt(QPoint(x, box.top() + 14));
        QCOMPARE(shown, description);
    }

    void typingReachesInputsButNotReadOnlyFields()
    {
        QTest::keyClicks(field(u"txtBb"_s), u"12,5"_s);
        QCOMPARE(field(u"txtBb"_s)->text(), u"12,5"_s);
        for (const QString &name : {u"txtAf"_s, u"txtGamac"_s}) {
            focusField(name);
            const QString before = field(name)->text();
            QTest::keyClicks(field(name), u"9"_s);
            QTest::keyClick(field(name), Qt::Key_Backspace);
            QCOMPARE(field(name)->text(), before);
        }
    }

    void workedExampleTypedThenCtrlC()
    {
        typeWithTab(workedExampleTexts());
        focusField(u"txtcob"_s);
        QTest::keyClick(field(u"txtcob"_s), Qt::Key_C, Qt::ControlModifier);

        const QList<std::pair<QString, QString>> expected{
            {u"txtAf"_s, u"125664"_s}, {u"txtAp"_s, u"1257"_s}, {u"txtcf"_s, u"75"_s},  {u"txtcp"_s, u"113"_s},
            {u"txtPf"_s, u"425"_s},    {u"txtPp"_s, u"94"_s},   {u"txtPa"_s, u"259"_s}, {u"txtPd"_s, u"700"_s},
            {u"txtAs"_s, u"10,05"_s},  {u"txtNl"_s, u"5"_s},    {u"txtsl"_s, u"17"_s},  {u"txtlb"_s, u"98"_s},
            {u"txtNt"_s, u"54"_s},     {u"txtst"_s, u"19"_s},
        };
        for (const auto &[name, text] : expected)
            QCOMPARE(field(name)->text(), text);
        QCOMPARE(messages_.shown.size(), 1);
        QCOMPARE(messages_.shown.front().icon, MessageIcon::Information);
        QFile written(u"GARNO7.TXT"_s);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("40\r\n1000\r\n80\r\n60\r\n20\r\n10\r\n16\r\n5\r\n5\r\n"
                                               " 5 \r\n 17 \r\n 19 \r\n 98 \r\n 54 \r\n"));
    }

    // The worked example fails three checks: the verdict names them, the
    // results they concern turn red with the figures in their tooltip, and
    // the next change to the data clears it all.
    void verdictNamesFailedChecksAndMarksTheirFields()
    {
        typeWithTab(workedExampleTexts());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);

        const auto *verdict = window_->findChild<QLabel *>(u"lblVerdict"_s);
        QVERIFY(verdict && verdict->isVisible());
        QCOMPARE(verdict->text(), u"Não atende: Pa ≥ P não atendida: 259,4 kN < 500 kN | Hb ≥ Deb + lb + cob não "
                                  "atendida: 80 cm < 113,31 cm | Nl ≥ 6 não atendida: 5 < 6. Ctrl+I: memória de "
                                  "cálculo."_s);
        const QColor red(200, 0, 0);
        for (const QString &name : {u"txtPa"_s, u"txtlb"_s, u"txtNl"_s}) {
            QCOMPARE(field(name)->palette().color(QPalette::Text), red);
            QVERIFY2(field(name)->toolTip().contains(u" não atendida: "_s), qPrintable(name));
            QVERIFY2(field(name)->accessibleDescription().contains(u" não atendida: "_s), qPrintable(name));
        }
        QCOMPARE(field(u"txtPa"_s)->toolTip(), u"Pa ≥ P não atendida: 259,4 kN < 500 kN"_s);
        QCOMPARE(field(u"txtAs"_s)->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(field(u"txtP"_s)->palette().color(QPalette::Text), QColor(0, 0, 255));

        focusField(u"txtP"_s);
        QTest::keyClick(field(u"txtP"_s), Qt::Key_0);
        QCOMPARE(verdict->text(), QString());
        QCOMPARE(field(u"txtPa"_s)->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(field(u"txtPa"_s)->toolTip(), QString());
        QCOMPARE(field(u"txtAp"_s)->toolTip(), u"Área da ponta"_s);
    }

    // Be 40, De 1200, P 600, M 40: Nd = 840 × (1 + 4 × 8,667/40) = 1568 kN,
    // As = (1568 − 0,8 × 1256,64 × 0,8571)/434,78 × 10 = 16,24 cm², and
    // 16,24/1,2272 = 13,2: 14 bars of 12,5 mm reach it.
    void heavyLoadNeedsTheCalculatedSteel()
    {
        typeWithTab({{Quantity::Bb, {}},
                     {Quantity::Be, u"40"_s},
                     {Quantity::De, u"1200"_s},
                     {Quantity::Hb, {}},
                     {Quantity::Deb, {}},
                     {Quantity::Det, {}},
                     {Quantity::Gamaf, u"1,4"_s},
                     {Quantity::P, u"600"_s},
                     {Quantity::M, u"40"_s},
                     {Quantity::Nf, u"12"_s},
                     {Quantity::Np, u"18"_s},
                     {Quantity::Fil, u"12,5"_s},
                     {Quantity::Fit, u"5"_s},
                     {Quantity::cob, u"4"_s}});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(field(u"txtAs"_s)->text(), u"16,24"_s);
        QCOMPARE(field(u"txtNl"_s)->text(), u"14"_s);
        QFile written(u"GARNO7.TXT"_s);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().split('\n').value(9), QByteArray(" 14 \r"));
        // 14 bars of 1,2272 cm² are 17,18 cm²: the steel is placed; only the load is short.
        QCOMPARE(window_->findChild<QLabel *>(u"lblVerdict"_s)->text(),
                 u"Não atende: Pa ≥ P não atendida: 362,23 kN < 600 kN | Hb ≥ Deb + lb + cob não verificada: Hb e "
                 "Deb não informados. Ctrl+I: memória de cálculo."_s);
    }

    // With empty inputs every run fails, so each Ctrl+C shows one message;
    // a field that kept Ctrl+C for Copy would show none.
    void ctrlCCalculatesFromEveryField()
    {
        const auto edits = window_->findChildren<QLineEdit *>();
        for (QLineEdit *edit : edits) {
            focusField(edit->objectName());
            const qsizetype before = messages_.shown.size();
            QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(messages_.shown.size() == before + 1, qPrintable(edit->objectName()));
        }
    }

    void shortcutsActFromATextField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<int>("lines");
        QTest::newRow("F1 help") << int(Qt::Key_F1) << u"Ajuda"_s << u"Programa GARNO7"_s << 14;
        QTest::newRow("F2 about") << int(Qt::Key_F2) << u"Sobre"_s << u"Prgm GARNO7"_s << 10;
    }

    void shortcutsActFromATextField()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        QFETCH(int, lines);
        field(u"txtBe"_s)->setText(u"40"_s);
        focusField(u"txtBe"_s);
        QTest::keyClick(field(u"txtBe"_s), Qt::Key(key));

        QCOMPARE(messages_.shown.size(), 1);
        const Message &shown = messages_.shown.front();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.icon, MessageIcon::None);
        QCOMPARE(shown.text.split(u'\n').size(), lines);
        QCOMPARE(shown.text.split(u'\n').front(), firstLine);
        QVERIFY(!shown.text.endsWith(u'\n'));
        QCOMPARE(field(u"txtBe"_s)->text(), u"40"_s);
    }

    // Every menu command with a shortcut of its own is named in the help
    // box with that shortcut, so a user who reads it can find each one.
    void helpNamesEveryMenuShortcut()
    {
        const QString help = helpMessage().text;
        for (const QAction *action : window_->findChildren<QAction *>()) {
            const QString shortcut = action->shortcut().toString(QKeySequence::PortableText);
            if (shortcut.isEmpty() || shortcut == u"F1"_s || shortcut == u"F2"_s)
                continue;
            QVERIFY2(help.contains(shortcut) || action->objectName() == u"mnuStart"_s ||
                         action->objectName() == u"mnuExit"_s,
                     qPrintable(action->objectName() + u' ' + shortcut));
        }
    }

    void ctrlSClosesTheWindow()
    {
        QTest::keyClick(field(u"txtBb"_s), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window_->isVisible());
    }

    void failureNamesTheFieldAndSelectsItsText_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("typedInto");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("heading");
        const int Nf = int(Quantity::Nf);
        const QString unreadable = u"Preencha todos os campos dos dados"_s;
        QTest::newRow("Calcular, Ctrl+C") << int(Qt::Key_C) << Nf << u"dez"_s << u"txtNf"_s << u"dez"_s << unreadable;
        QTest::newRow("Imprimir, Ctrl+I") << int(Qt::Key_I) << Nf << u"dez"_s << u"txtNf"_s << u"dez"_s << unreadable;
        // Af overflows: Be and De are named, the focus goes to Be.
        QTest::newRow("Calcular, De too large") << int(Qt::Key_C) << int(Quantity::De) << u"1e308"_s << u"txtBe"_s
                                                << u"40"_s << u"Não foi possível calcular"_s;
        // A pile in tension is no pile this program designs.
        QTest::newRow("Calcular, P negative") << int(Qt::Key_C) << int(Quantity::P) << u"-500"_s << u"txtP"_s
                                              << u"-500"_s << u"Dado fora do que o programa dimensiona"_s;
    }

    void failureNamesTheFieldAndSelectsItsText()
    {
        QFETCH(int, key);
        QFETCH(int, typedInto);
        QFETCH(QString, typed);
        QFETCH(QString, focused);
        QFETCH(QString, selected);
        QFETCH(QString, heading);
        typeWithTab(workedExampleTexts(kComma, {{Quantity(typedInto), typed}}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);

        QCOMPARE(messages_.shown.size(), 1);
        const Message &shown = messages_.shown.front();
        QCOMPARE(shown.icon, MessageIcon::Critical);
        QCOMPARE(shown.title, u"GARNO7"_s);
        QVERIFY2(shown.text.startsWith(heading + u'\n'), qPrintable(shown.text));
        QCOMPARE(focusedName(), focused);
        QCOMPARE(field(focused)->selectedText(), selected);
        QCOMPARE(field(u"txtAf"_s)->text(), QString());
    }

    // A line break never reaches a field, so GARNO7.TXT keeps one line a field.
    void lineBreaksBecomeSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("LF") << u"500\n7"_s << u"500 7"_s;
        QTest::newRow("CR LF, one space") << u"500\r\n7"_s << u"500 7"_s;
        QTest::newRow("CR") << u"500\r7"_s << u"500 7"_s;
        QTest::newRow("at both ends") << u"\n500\r\n\r\n"_s << u" 500  "_s;
    }

    void lineBreaksBecomeSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        typeWithTab(workedExampleTexts(kComma, {{Quantity::Hb, QString()}}));

        // Pasted with Ctrl+V from the clipboard, after a character typed first.
        QApplication::clipboard()->setText(text);
        focusField(u"txtHb"_s);
        QTest::keyClicks(field(u"txtHb"_s), u"x"_s);
        QTest::keyClick(field(u"txtHb"_s), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field(u"txtHb"_s)->text(), u"x"_s + kept);
        QCOMPARE(field(u"txtHb"_s)->cursorPosition(), 1 + kept.size());

        QTest::keyClick(field(u"txtHb"_s), Qt::Key_C, Qt::ControlModifier);
        QFile written(u"GARNO7.TXT"_s);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[2], (u"x"_s + kept + u'\r').toUtf8());

        // Set by a command, the same.
        window_->setText(Quantity::Bb, text);
        QCOMPARE(window_->text(Quantity::Bb), kept);
    }

    void menusCarryTheirCaptionsAndShortcuts()
    {
        struct Item {
            QString menu, menuCaption, item, caption, shortcut;
        };
        const QList<Item> expected{
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuNew"_s, u"&Novo"_s, u"Ctrl+N"_s},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuOpen"_s, u"&Abrir…"_s, u"Ctrl+O"_s},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuSave"_s, u"Sa&lvar"_s, u"Ctrl+G"_s},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuSaveAs"_s, u"Salvar &como…"_s, u"Ctrl+Shift+G"_s},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuIdentification"_s, u"I&dentificação…"_s, QString()},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuPrint"_s, u"&Imprimir"_s, u"Ctrl+I"_s},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuExportPdf"_s, u"&Exportar PDF…"_s, QString()},
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuExit"_s, u"&Sair"_s, u"Ctrl+S"_s},
            {u"mnuRun"_s, u"&Calcular"_s, u"mnuStart"_s, u"&Calcular"_s, u"Ctrl+C"_s},
            {u"mnuHelp"_s, u"&Ajuda"_s, u"mnuContents"_s, u"&Conteúdo"_s, u"F1"_s},
            {u"mnuHelp"_s, u"&Ajuda"_s, u"mnuAbout"_s, u"&Sobre"_s, u"F2"_s},
        };
        QStringList barOrder;
        for (const QAction *menuAction : window_->menuBar()->actions())
            barOrder.append(menuAction->menu()->objectName());
        QCOMPARE(barOrder, (QStringList{u"mnuFile"_s, u"mnuRun"_s, u"mnuHelp"_s}));
        for (const Item &item : expected) {
            const QMenu *menu = window_->findChild<QMenu *>(item.menu);
            QVERIFY2(menu, qPrintable(item.menu));
            QCOMPARE(menu->title(), item.menuCaption);
            const QAction *action = menu->findChild<QAction *>(item.item);
            QVERIFY2(action && menu->actions().contains(action), qPrintable(item.item));
            QCOMPARE(action->text(), item.caption);
            QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), item.shortcut);
        }

        QStringList fileItems;
        for (const QAction *action : window_->findChild<QMenu *>(u"mnuFile"_s)->actions())
            if (!action->isSeparator())
                fileItems.append(action->objectName());
        QCOMPARE(fileItems, (QStringList{u"mnuNew"_s, u"mnuOpen"_s, u"mnuSave"_s, u"mnuSaveAs"_s,
                                         u"mnuIdentification"_s, u"mnuPrint"_s, u"mnuExportPdf"_s, u"mnuExit"_s}));

        // Within one menu, each item has an access key of its own.
        for (const QMenu *menu : window_->findChildren<QMenu *>()) {
            QSet<QChar> keys;
            for (const QAction *action : menu->actions()) {
                const qsizetype amp = action->text().indexOf(u'&');
                if (action->isSeparator())
                    continue;
                QVERIFY2(amp >= 0, qPrintable(action->text()));
                QVERIFY2(!keys.contains(action->text().at(amp + 1).toLower()), qPrintable(action->text()));
                keys.insert(action->text().at(amp + 1).toLower());
            }
        }
    }

    // A command's shortcut is never a key the text fields act on, on any
    // desktop Qt knows, nor another command's. Calcular alone keeps Ctrl+C,
    // which it has always taken over Copy.
    void commandShortcutsLeaveTheFieldsTheirKeys()
    {
        const QList<QKeySequence::StandardKey> fieldKeys{
            QKeySequence::Undo,
            QKeySequence::Redo,
            QKeySequence::SelectAll,
            QKeySequence::Copy,
            QKeySequence::Paste,
            QKeySequence::Cut,
            QKeySequence::Delete,
            QKeySequence::Backspace,
            QKeySequence::DeleteEndOfLine,
            QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfWord,
            QKeySequence::DeleteCompleteLine,
            QKeySequence::MoveToNextChar,
            QKeySequence::MoveToPreviousChar,
            QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToStartOfBlock,
            QKeySequence::MoveToEndOfBlock,
            QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextChar,
            QKeySequence::SelectPreviousChar,
            QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord,
            QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,
            QKeySequence::SelectStartOfBlock,
            QKeySequence::SelectEndOfBlock,
            QKeySequence::SelectStartOfDocument,
            QKeySequence::SelectEndOfDocument,
        };
        QList<QKeySequence> taken;
        for (const QKeySequence::StandardKey key : fieldKeys)
            taken += QKeySequence::keyBindings(key);
        // Bindings of desktops other than this one's (Emacs-style keys).
        taken += {QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_K),
                  QKeySequence(Qt::CTRL | Qt::Key_U), QKeySequence(Qt::CTRL | Qt::Key_Y)};

        QList<QKeySequence> commandKeys;
        for (const QAction *action : window_->findChildren<QAction *>()) {
            if (action->shortcut().isEmpty())
                continue;
            const QString name = action->objectName() + u' ' + action->shortcut().toString();
            QVERIFY2(action->objectName() == u"mnuStart" || !taken.contains(action->shortcut()), qPrintable(name));
            QVERIFY2(!commandKeys.contains(action->shortcut()), qPrintable(name));
            commandKeys.append(action->shortcut());
        }
        for (const char *key : {"Ctrl+N", "Ctrl+O", "Ctrl+G", "Ctrl+Shift+G", "Ctrl+I", "Ctrl+S", "Ctrl+C"})
            QVERIFY2(commandKeys.contains(QKeySequence(QString::fromLatin1(key))), key);
    }

    // Ajuda names the file commands' shortcuts as the menu has them.
    void helpNamesTheFileShortcuts()
    {
        const QString help = helpMessage().text;
        for (const QString &name : {u"mnuNew"_s, u"mnuOpen"_s, u"mnuSave"_s, u"mnuSaveAs"_s}) {
            const QString shortcut = window_->findChild<QAction *>(name)->shortcut().toString();
            QVERIFY2(help.contains(u"(%1)"_s.arg(shortcut)) || help.contains(u": %1"_s.arg(shortcut)),
                     qPrintable(shortcut));
        }
        QVERIFY(help.contains(u"Ctrl+P imprime"_s));
    }

    // The one test with a real QMessageBox: it is found once it runs modal and
    // closed by its OK button.
    void realMessageBoxClosesWithOk()
    {
        window_.reset();
        window_ = openWindow(kComma, nullptr);
        QVERIFY(window_);

        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::Critical;
        bool closed = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
            closed = true;
            poll.stop();
        });
        poll.start();
        QTest::keyClick(field(u"txtBb"_s), Qt::Key_F1);

        QVERIFY(closed);
        QCOMPARE(title, u"Ajuda"_s);
        QVERIFY(text.startsWith(u"Programa GARNO7\n"_s));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(window_->isVisible());
    }
};

} // namespace garno7

QTEST_MAIN(garno7::FrmIOTest)
#include "frmIO_test.moc"
