#pragma once

// The program's one command line:
//
//   garno7 [ARQUIVO.garno7]                      the window
//   garno7 --lote ENTRADA.csv --saida SAIDA.csv [--memorias PASTA] [--locale pt_BR|en_US]
//   garno7 --dimensionar ENTRADA.csv --saida SAIDA.csv [--locale pt_BR|en_US]
//   garno7 --help | --version

#include "batch/batch_run.h"

#include <QString>
#include <QStringList>

namespace garno7 {

// The application object the arguments need, told before one exists: only
// the window may ask for a display.
enum class ApplicationKind {
    Widgets,      // the window
    Console,      // help, version, batch without reports: QCoreApplication
    OffscreenGui, // batch with reports: QGuiApplication on the offscreen platform
};
ApplicationKind applicationKindFor(const QStringList &arguments);

struct CommandLine {
    enum class Mode { Window, Help, Version, Batch, Dimension, UsageError };
    Mode mode = Mode::Window;
    QString document;   // Window: the document to open, empty for none
    BatchRequest batch; // Batch and Dimension, its mode set
    QString text;       // Help: the help text; UsageError: the reason, one line
};

// Reads the arguments as the application has left them (argv[0] first). The
// texts are Portuguese once prepareProgram() has installed Qt's translations.
CommandLine readCommandLine(const QStringList &arguments);

// Runs every mode but the window: prints help, version or the reason of a
// usage error, or runs the batch. Gives the exit status.
int runWithoutWindow(const CommandLine &commandLine);

} // namespace garno7
