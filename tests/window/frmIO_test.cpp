#include "command/fields.h"
#include "window/frmIO.h"
#include "window_test_support.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

const QString kHelpText = u"Programa GARNO7\n"
                          u"Preencha os campos conforme indicado\n"
                          u"Tecle Alternar (->|/|<-) para mudar de campo\n"
                          u"Tecle Calcular > Calcular para obter os resultados no Form, abaixo\n"
                          u"dos dados e imprimir os resultados no arquivo GARNO7.TXT\n"
                          u"Altere os dados de entrada até que Pa=>P e Hb=>Deb+lb+cob\n"
                          u"Tecle Arquivo > Sair para sair do programa\n"
                          u"Use o separador decimal do seu sistema operacional"_s;

const QString kAboutLines = u"Prgm GARNO7\n"
                            u"Calcula a capacidade de carga de uma estaca escavada (sem deslocamento) por Skempton\n"
                            u"Usa a relação entre N SPT e c (coesão) da US Navy\n"
                            u"Versao 1\n"
                            u"Cálculo geotécnico por Skempton para solos argilosos\n"
                            u"Dimensionamento do concreto armado pela NBR-6118\n"
                            u"Revisão 0 de 14/9/2021\n"
                            u"Unidades indicadas\n"_s;

QString focusedName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace

class FrmIOTest : public QObject {
    Q_OBJECT

private:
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
        window_ = openWindow(kBrazil, &messages_);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    void windowIsFixedSizeWithItsTitleAndIcon()
    {
        QCOMPARE(window_->objectName(), u"frmIO"_s);
        QCOMPARE(window_->windowTitle(), u"GARNO7"_s);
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

    void fieldsStartAsTheirRoleSays()
    {
        for (const FieldSpec &spec : fieldTable()) {
            const QString name = spec.name.toString();
            QLineEdit *edit = field(name);
            QVERIFY2(edit, qPrintable(name));
            QCOMPARE(edit->isReadOnly(), spec.role != FieldRole::Input);
            QCOMPARE(bool(edit->focusPolicy() & Qt::TabFocus), spec.role == FieldRole::Input);
            QCOMPARE(edit->text(), spec.initialText.toString());
            QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 0, 255));
            QCOMPARE(edit->geometry(), QRect(spec.field.left / 15, spec.field.top / 15, 57, 26));
        }
    }

    void accessibleNamesAreTheCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        QTest::newRow("plain") << u"txtBe"_s << u"Be(cm)"_s << u"Diâmetro da estaca"_s;
        QTest::newRow("greek") << u"txtGamaf"_s << u"γf"_s << u"Coeficiente de majoração das ações"_s;
        QTest::newRow("leading blank") << u"txtNl"_s << u"Nl"_s << u"Número de ferros longitudinais"_s;
        QTest::newRow("no tooltip") << u"txtFit"_s << u"øt(mm)"_s << QString();
        QTest::newRow("area in cm²") << u"txtAf"_s << u"Af(cm²)"_s << u"Área do fuste"_s;
    }

    void accessibleNamesAreTheCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        QCOMPARE(field(name)->accessibleName(), accessibleName);
        QCOMPARE(field(name)->accessibleDescription(), description);
    }

    void captionTooltipsAreThoseOfTheTable()
    {
        QStringList expected;
        for (const FieldSpec &spec : fieldTable())
            if (!spec.tooltip.isEmpty())
                expected.append(spec.tooltip.toString());
        QStringList onLabels;
        QString greekLetterWithTooltip;
        for (const QLabel *label : window_->findChildren<QLabel *>()) {
            if (label->toolTip().isEmpty())
                continue;
            onLabels.append(label->toolTip());
            if (label->toolTip() == u"Coeficiente de majoração das ações"_s)
                greekLetterWithTooltip = label->text();
        }
        expected.sort();
        onLabels.sort();
        QCOMPARE(onLabels, expected);
        QCOMPARE(greekLetterWithTooltip, u"γ"_s);
        QCOMPARE(field(u"txtAp"_s)->toolTip(), u"Área da ponta"_s);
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

    void fixedParametersKeepTheirCommaUnderAPointLocale()
    {
        window_.reset();
        window_ = openWindow(QLocale(QLocale::English, QLocale::UnitedStates), &messages_);
        QVERIFY(window_);
        QCOMPARE(field(u"txtGamac"_s)->text(), u"1,4"_s);
        QCOMPARE(field(u"txtGamas"_s)->text(), u"1,15"_s);
    }

    void workedExampleTypedThenCtrlC()
    {
        typeWithTab(workedExample());
        focusField(u"txtcob"_s);
        QTest::keyClick(field(u"txtcob"_s), Qt::Key_C, Qt::ControlModifier);

        const QList<std::pair<QString, QString>> expected{
            {u"txtAf"_s, u"125664"_s}, {u"txtAp"_s, u"1257"_s}, {u"txtcf"_s, u"75"_s},  {u"txtcp"_s, u"113"_s},
            {u"txtPf"_s, u"425"_s},    {u"txtPp"_s, u"94"_s},   {u"txtPa"_s, u"259"_s}, {u"txtPd"_s, u"700"_s},
            {u"txtAs"_s, u"10,05"_s},  {u"txtNl"_s, u"5"_s},    {u"txtsl"_s, u"17"_s},  {u"txtlb"_s, u"98"_s},
            {u"txtNt"_s, u"53"_s},     {u"txtst"_s, u"19"_s},
        };
        for (const auto &[name, text] : expected)
            QCOMPARE(field(name)->text(), text);
        QCOMPARE(messages_.shown.size(), 1);
        QCOMPARE(messages_.shown.front().icon, MessageIcon::Information);
        QVERIFY(QFile::exists(u"GARNO7.TXT"_s));
    }

    // With empty inputs every run fails, so each Ctrl+C shows one message;
    // a field that kept Ctrl+C for Copy would show none.
    void ctrlCCalculatesFromEveryField()
    {
        for (const FieldSpec &spec : fieldTable()) {
            const QString name = spec.name.toString();
            focusField(name);
            const qsizetype before = messages_.shown.size();
            QTest::keyClick(field(name), Qt::Key_C, Qt::ControlModifier);
            QVERIFY2(messages_.shown.size() == before + 1, qPrintable(name));
        }
    }

    void shortcutsActFromATextField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("F1 help") << int(Qt::Key_F1) << u"Ajuda"_s << kHelpText;
        QTest::newRow("F2 about") << int(Qt::Key_F2) << u"Sobre"_s << kAboutLines;
    }

    void shortcutsActFromATextField()
    {
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QString, text);
        field(u"txtBe"_s)->setText(u"40"_s);
        focusField(u"txtBe"_s);
        QTest::keyClick(field(u"txtBe"_s), Qt::Key(key));

        QCOMPARE(messages_.shown.size(), 1);
        const Message &shown = messages_.shown.front();
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.icon, MessageIcon::None);
        // The about box goes on with two credit lines after the eight given ones.
        if (title == u"Sobre"_s) {
            QVERIFY(shown.text.startsWith(text));
            QCOMPARE(shown.text.count(u'\n'), 9);
        } else {
            QCOMPARE(shown.text, text);
        }
        QCOMPARE(field(u"txtBe"_s)->text(), u"40"_s);
    }

    void ctrlSClosesTheWindow()
    {
        QTest::keyClick(field(u"txtBb"_s), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!window_->isVisible());
    }

    void failureNamesTheFieldAndSelectsItsText_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Calcular, Ctrl+C") << int(Qt::Key_C);
        QTest::newRow("Imprimir, Ctrl+I") << int(Qt::Key_I);
    }

    void failureNamesTheFieldAndSelectsItsText()
    {
        QFETCH(int, key);
        auto inputs = workedExample();
        inputs[9].second = u"dez"_s; // txtNf
        typeWithTab(inputs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::ControlModifier);

        QCOMPARE(messages_.shown.size(), 1);
        const Message &shown = messages_.shown.front();
        QCOMPARE(shown.icon, MessageIcon::Critical);
        QCOMPARE(shown.title, u"GARNO7"_s);
        QVERIFY(shown.text.startsWith(u"Preencha todos os campos dos dados\n"_s));
        QCOMPARE(focusedName(), u"txtNf"_s);
        QCOMPARE(field(u"txtNf"_s)->selectedText(), u"dez"_s);
        QCOMPARE(field(u"txtAf"_s)->text(), QString());
    }

    void menusCarryTheirCaptionsAndShortcuts()
    {
        struct Item {
            QString menu, menuCaption, item, caption, shortcut;
        };
        const QList<Item> expected{
            {u"mnuFile"_s, u"&Arquivo"_s, u"mnuPrint"_s, u"&Imprimir"_s, u"Ctrl+I"_s},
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
    }

    // The one test with a real QMessageBox: it is found once it runs modal and
    // closed by its OK button.
    void realMessageBoxClosesWithOk()
    {
        window_.reset();
        window_ = openWindow(kBrazil, nullptr);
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
        QCOMPARE(text, kHelpText);
        QCOMPARE(icon, QMessageBox::NoIcon);
        QVERIFY(window_->isVisible());
    }
};

} // namespace garno7

QTEST_MAIN(garno7::FrmIOTest)
#include "frmIO_test.moc"
