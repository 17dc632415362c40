#include "app/command_line.h"
#include "command/program.h"
#include "window/application.h"
#include "window/frmIO.h"
#include "window/termination_signals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QtMessageHandler handlerBeforeStart = nullptr;

void dropWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        handlerBeforeStart(type, context, message);
}

int runWindow(int argc, char *argv[])
{
    QApplication application(argc, argv);
    garno7::prepareApplication(application);
    // Qt has taken its own options (-platform, -style ...) out by now.
    const garno7::CommandLine commandLine = garno7::readCommandLine(QApplication::arguments());
    if (commandLine.mode != garno7::CommandLine::Mode::Window)
        return garno7::runWithoutWindow(commandLine);

    garno7::FrmIO window(QLocale::system());
    QApplication::setWindowIcon(window.windowIcon());
    garno7::onTerminationSignal(&window, [&window](int) { window.endWithoutAsking(); });
    window.show();
    // After show(), so that the questions come over the window the user
    // will work in. Work a run left unsaved comes first: restored, it is not
    // replaced by the document named on the command line.
    const bool restored = window.offerRecovery();
    if (!restored && !commandLine.document.isEmpty())
        window.openDocument(commandLine.document);
    // A termination signal answered while a question was up has closed the
    // window already; there is no loop left to run.
    if (!window.isVisible())
        return 0;
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    switch (garno7::applicationKindFor(argumentsOf(argc, argv))) {
    case garno7::ApplicationKind::Widgets:
        return runWindow(argc, argv);
    case garno7::ApplicationKind::Console: {
        QCoreApplication application(argc, argv);
        garno7::prepareProgram(application);
        return garno7::runWithoutWindow(garno7::readCommandLine(QCoreApplication::arguments()));
    }
    case garno7::ApplicationKind::OffscreenGui: {
        // The reports need fonts and a paint engine, never a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
        // Its start warns of a desktop session the batch does not need
        // (XDG_RUNTIME_DIR unset): stderr is for the schedule's own line.
        handlerBeforeStart = qInstallMessageHandler(dropWarnings);
        QGuiApplication application(argc, argv);
        qInstallMessageHandler(handlerBeforeStart);
        garno7::prepareProgram(application);
        return garno7::runWithoutWindow(garno7::readCommandLine(QGuiApplication::arguments()));
    }
    }
    return 2;
}
