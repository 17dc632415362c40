#include "window_driver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace garno7 {

class ReportPreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(workDir.isValid());
        previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workDir.path()));
        seen = {};
    }

    void cleanup()
    {
        delete watcher;
        QDir::setCurrent(previousDir);
    }

    void ctrlIOpensThePreviewOfTheReportAndChangesNothing()
    {
        RecordingPresenter messages;
        auto window = openWindow(kComma, &messages);
        QVERIFY(window);
        typeWithTab(workedExampleTexts());
        window->setIdentification(exampleIdentification());
        const QStringList before = fieldTexts(*window);

        watchForPreview();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);

        QVERIFY(seen.opened);
        // The title the exported PDF and the schedule's reports carry too.
        QCOMPARE(seen.title, u"Memória de cálculo — estaca E12 — Edifício Aurora"_s);
        QVERIFY(seen.pages > 0);
        QCOMPARE(fieldTexts(*window), before);
        QVERIFY(messages.shown.isEmpty());
        QVERIFY(!QFile::exists(workDir.filePath(u"GARNO7.TXT"_s)));
    }

    void failedInputsShowTheMessageAndNoPreview()
    {
        RecordingPresenter messages;
        auto window = openWindow(kComma, &messages);
        QVERIFY(window);
        typeWithTab(workedExampleTexts(kComma, {{Quantity::P, u"0"_s}}));

        watchForPreview();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QTest::qWait(200);

        QVERIFY(!seen.opened);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.shown.first().text.startsWith(
            u"Dado fora do que o programa dimensiona\nP deve ser maior que zero"_s));
    }

    // Tab reaches every tool button: zoom, pages, page setup, print and
    // Exportar PDF.
    void tabReachesEveryToolButton()
    {
        auto window = openWorkedExample();
        QStringList notReached;
        QStringList reached;
        whileThePreviewShows([&](QPrintPreviewDialog &dialog) {
            // The test screen is small; on a desktop's the whole tool bar shows.
            dialog.resize(1280, 800);
            QTest::qWait(50);
            const QList<QToolButton *> buttons = dialog.findChild<QToolBar *>()->findChildren<QToolButton *>();
            QSet<QWidget *> focused;
            for (int step = 0; step < 3 * buttons.size(); ++step) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                focused.insert(QApplication::focusWidget());
            }
            for (QToolButton *button : buttons) {
                // Disabled buttons (the first pages while on page 1, Page
                // setup without a printer) take no focus.
                if (button->isVisible() && button->isEnabled() && !focused.contains(button))
                    notReached.append(button->toolTip());
                if (button->defaultAction() && focused.contains(button))
                    reached.append(button->defaultAction()->objectName());
            }
        });
        QVERIFY2(notReached.isEmpty(), qPrintable(notReached.join(u", "_s)));
        QVERIFY(reached.contains(u"printAction"_s));
        QVERIFY(reached.contains(u"exportPdfAction"_s));
    }

    // Ctrl+P opens the print dialog, and accepting it prints the report.
    void ctrlPPrints()
    {
        auto window = openWorkedExample();
        const QString printed = workDir.filePath(u"impresso.pdf"_s);
        bool printDialogShown = false;
        int previewResult = -1;
        whileThePreviewShows([&](QPrintPreviewDialog &preview) {
            connect(&preview, &QDialog::finished, this, [&](int result) { previewResult = result; });
            QTimer answer;
            answer.setInterval(20);
            connect(&answer, &QTimer::timeout, this, [&] {
                auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                answer.stop();
                printDialogShown = true;
                // With no printer installed, the dialog prints to the file its
                // "filename" line names.
                if (auto *fileName = dialog->findChild<QLineEdit *>(u"filename"_s))
                    fileName->setText(printed);
                dialog->accept();
            });
            answer.start();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        });
        QVERIFY(printDialogShown);
        QCOMPARE(previewResult, int(QDialog::Accepted));
        QFile file(printed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
    }

    // Exportar PDF… in the preview asks where and writes the PDF, with no
    // printer dialog; the preview stays open.
    void exportPdfFromThePreview()
    {
        ScriptedPrompts prompts;
        prompts.pdfToSavePath = workDir.filePath(u"memoria.pdf"_s);
        RecordingPresenter messages;
        auto window = openWindow(kComma, &messages, &prompts);
        QVERIFY(window);
        typeWithTab(workedExampleTexts());
        bool stillOpen = false;
        whileThePreviewShows([&](QPrintPreviewDialog &dialog) {
            dialog.findChild<QAction *>(u"exportPdfAction"_s)->trigger();
            stillOpen = dialog.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(prompts.asked, QStringList{u"pdf: "_s + workDir.filePath(u"memoria-de-calculo.pdf"_s)});
        QFile file(prompts.pdfToSavePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF-"));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.front().icon, MessageIcon::Information);
    }

private:
    std::unique_ptr<FrmIO> openWorkedExample()
    {
        auto window = openWindow(kComma, &windowMessages);
        if (window)
            typeWithTab(workedExampleTexts());
        return window;
    }

    // Opens the preview with Ctrl+I, runs `inside` once it shows, then
    // closes it if it is still open.
    void whileThePreviewShows(const std::function<void(QPrintPreviewDialog &)> &inside)
    {
        bool ran = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog || ran)
                return;
            poll.stop();
            ran = true;
            // Keys go to the focus of the active window, which may still
            // be the main window for a moment.
            if (QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
                inside(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(ran);
    }

    struct PreviewSeen {
        bool opened = false;
        QString title;
        int pages = 0;
    };

    static QStringList fieldTexts(const FrmIO &window)
    {
        QStringList texts;
        for (const QuantityInfo &row : fieldQuantities())
            texts.append(window.text(row.id));
        return texts;
    }

    // Looks for the preview among the top-level widgets while it runs its
    // own event loop, notes what it shows and closes it as Cancel would.
    void watchForPreview()
    {
        watcher = new QTimer(this);
        watcher->setInterval(20);
        connect(watcher, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QPrintPreviewDialog *>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                seen.opened = true;
                seen.title = dialog->windowTitle();
                if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
                    seen.pages = preview->pageCount();
                dialog->reject();
                break;
            }
            if (seen.opened)
                watcher->stop();
        });
        watcher->start();
    }

    IsolatedSettings settings;
    RecordingPresenter windowMessages;
    QTemporaryDir workDir;
    QString previousDir;
    PreviewSeen seen;
    QPointer<QTimer> watcher;
};

} // namespace garno7

QTEST_MAIN(garno7::ReportPreviewTest)
#include "report_preview_test.moc"
