#include "startup_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>

namespace garno7::bench {
namespace {

// The widgets are painted while the expose event is handled, so a quit queued
// from there runs only after the first frame is complete.
class QuitWhenExposed final : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int showUntilExposed(QWidget &window)
{
    QuitWhenExposed quitWhenExposed;
    // The native window exists only from here on, and it must be watched
    // before show() can expose it.
    window.winId();
    window.windowHandle()->installEventFilter(&quitWhenExposed);

    // A probe that never gets exposed must not hang the benchmark.
    QTimer::singleShot(10'000, [] { QCoreApplication::exit(2); });
    window.show();
    const int status = QCoreApplication::exec();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return status;
}

} // namespace garno7::bench
