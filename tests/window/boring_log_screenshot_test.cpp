// The Sondagem dialog as a real X server draws it, grabbed from the screen:
// it fits the screen it opens on, the table shows the log, and the plots
// show each soil, the bars of N and each method's capacity curve. The image is kept
// (GARNO7_SCREENSHOT) for a person to look at.

#include "window/boring_log_dialog.h"
#include "window/frmIO.h"
#include "window_test.h"

#include "report/log_plots.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace Qt::StringLiterals;

namespace garno7 {

class BoringLogScreenshotTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    void dialogFitsTheScreenAndDrawsTheLog()
    {
        QTemporaryDir folder;
        QVERIFY(QDir::setCurrent(folder.path()));
        QFile log(folder.filePath(u"SP-01.csv"_s));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write("sondagem;SP-01\nnivel_agua;2,5\nprof;N;classe;descricao\n"
                  "1;2;argila;Argila orgânica mole, preta\n2;3;argila;Argila orgânica mole, preta\n"
                  "3;3;argila siltosa;Argila siltosa mole, cinza\n4;5;argila siltosa;Argila siltosa média, cinza\n"
                  "5;9;silte argiloso;Silte argiloso médio, amarelo\n6;12;silte argiloso;Silte argiloso rijo\n"
                  "7;15;silte argiloso;Silte argiloso rijo\n8;19;argila arenosa;Argila arenosa rija, vermelha\n"
                  "9;24;argila arenosa;Argila arenosa dura\n10;28;areia argilosa;Areia argilosa compacta\n"
                  "11;35;areia argilosa;Areia argilosa compacta\n12;30/15;areia;Areia muito compacta\n"
                  "13;imp;areia;Impenetrável à percussão\n");
        log.close();

        RecordingPresenter messages;
        auto window = openWindow(kComma, &messages);
        QVERIFY(window);
        typeWithTab(workedExampleTexts(kComma, {{Quantity::P, u"300"_s}}));

        BoringLogDialog dialog(*window, kComma, nullptr, window.get());
        QVERIFY(dialog.importFile(log.fileName()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300); // let the X server draw what the dialog painted

        const QRect available = dialog.screen()->availableGeometry();
        QVERIFY2(available.contains(dialog.frameGeometry()),
                 qPrintable(u"%1×%2 on %3×%4"_s.arg(dialog.frameGeometry().width())
                                .arg(dialog.frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));

        const QImage shot = dialog.screen()->grabWindow(dialog.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QString path = qEnvironmentVariable("GARNO7_SCREENSHOT", u"boring_log_dialog.png"_s);
        QVERIFY2(shot.save(path), qPrintable(path));

        const QWidget *plots = dialog.findChild<QWidget *>(u"picLogPlots"_s);
        QVERIFY(plots);
        const qreal scale = dialog.devicePixelRatio();
        const QRect area(plots->mapTo(&dialog, QPoint(0, 0)) * scale, plots->size() * scale);
        int soils = 0;
        std::array<int, kCapacityMethodCount> curves{};
        QSet<QRgb> soilColours;
        for (const SoilClassInfo &row : kSoilClasses)
            soilColours.insert(soilColour(row.id).rgb());
        QSet<QRgb> seen;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (soilColours.contains(pixel)) {
                    ++soils;
                    seen.insert(pixel);
                }
                for (const CapacityMethodInfo &method : kCapacityMethods)
                    curves[static_cast<std::size_t>(method.id)] += pixel == curveColour(method.id).rgb();
            }
        QVERIFY2(seen.size() >= 5, qPrintable(u"%1 soil classes drawn"_s.arg(seen.size())));
        QVERIFY(soils > 2000);
        for (const CapacityMethodInfo &method : kCapacityMethods)
            QVERIFY2(curves[static_cast<std::size_t>(method.id)] > 40, method.key.data());
        QCOMPARE(dialog.findChild<QTableWidget *>(u"tblLog"_s)->rowCount(), 14); // 13 metres and a blank row
    }
};

} // namespace garno7

QTEST_MAIN(garno7::BoringLogScreenshotTest)
#include "boring_log_screenshot_test.moc"
