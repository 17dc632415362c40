#include "window_driver.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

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
        const QStringList before = fieldTexts(*window);

        watchForPreview();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::ControlModifier);

        QVERIFY(seen.opened);
        QCOMPARE(seen.title, u"Memória de cálculo — GARNO7"_s);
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
        QVERIFY(messages.shown.first().text.startsWith(u"Preencha todos os campos dos dados\n"_s));
    }

private:
    struct PreviewSeen {
        bool opened = false;
        QString title;
        int pages = 0;
    };

    static QStringList fieldTexts(const FrmIO &window)
    {
        QStringList texts;
        for (const QuantityInfo &row : kQuantities)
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

    QTemporaryDir workDir;
    QString previousDir;
    PreviewSeen seen;
    QPointer<QTimer> watcher;
};

} // namespace garno7

QTEST_MAIN(garno7::ReportPreviewTest)
#include "report_preview_test.moc"
