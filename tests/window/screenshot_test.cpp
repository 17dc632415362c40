// The window as a real X server draws it, grabbed from the screen and
// checked loosely: its size, a drawing in the picture area, blue results.

#include "window/frmIO.h"
#include "window_test.h"

#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace garno7 {

class ScreenshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowRendersTheWorkedExample()
    {
        QTemporaryDir workingDirectory;
        QVERIFY(QDir::setCurrent(workingDirectory.path()));
        RecordingPresenter messages;
        auto window = openWindow(kComma, &messages);
        QVERIFY(window);
        typeWithTab(workedExampleTexts());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(messages.shown.size(), 1);
        QTest::qWait(200); // let the X server draw what the window painted

        const QImage shot =
            window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QString path = qEnvironmentVariable("GARNO7_SCREENSHOT", u"window_screenshot.png"_s);
        QVERIFY2(shot.save(path), qPrintable(path));

        const qreal scale = window->devicePixelRatio();
        QCOMPARE(shot.size(), window->size() * scale);
        QVERIFY(shot.height() > 461 * scale); // the client area below the menu bar

        auto region = [&](const QWidget *widget) {
            const QRect inWindow(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
            return QRect(inWindow.topLeft() * scale, inWindow.size() * scale);
        };

        QSet<QRgb> pictureColours;
        const QRect picture = region(window->findChild<QWidget *>(u"picPile"_s));
        for (int y = picture.top(); y <= picture.bottom(); y += 2)
            for (int x = picture.left(); x <= picture.right(); x += 2)
                pictureColours.insert(shot.pixel(x, y));
        QVERIFY2(pictureColours.size() > 1, "the picture area is one colour");

        int bluePixels = 0;
        const QRect area = region(fieldOf(*window, Quantity::Af));
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                bluePixels += pixel.blue() > 180 && pixel.red() < 100 && pixel.green() < 100;
            }
        QVERIFY2(bluePixels > 20, "no blue text in txtAf");
    }
};

} // namespace garno7

QTEST_MAIN(garno7::ScreenshotTest)
#include "screenshot_test.moc"
