#pragma once

// The program's one command line:
//
//   garno7 [ARQUIVO.garno7]                      the window
//   garno7 --lote ENTRADA.csv --saida SAIDA.csv [--memorias PASTA] [--sondagens PASTA] [--locale pt_BR|en_US]
//   garno7 --dimensionar ENTRADA.csv --saida SAIDA.csv [--sondagens PASTA] [--locale pt_BR|en_US]
//   garno7 --help | --version

#include "batch/batch_run.h"

#include <QByteArray>
#include <QHash>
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

// The arguments as the system gave them, before any application object:
// their texts, and the bytes of those that are not valid UTF-8 (a file name
// from another system), by the text that stands for them.
struct Arguments {
    QStringList texts;
    QHash<QString, QByteArray> undecodable;
};
Arguments argumentsOf(int argc, const char *const argv[]);

// Reads the arguments (argv[0] first), Qt's own window options (-platform,
// -style …) among them, before any application object is made, so that a
// usage error is told the same with a display or without one. A name that
// is not valid UTF-8 is read when it names the input (any file that exists
// can be read) and refused anywhere else: the program would write a file of
// another name. The texts are Portuguese once prepareProgram() has installed
// Qt's translations.
CommandLine readCommandLine(const QStringList &arguments, const QHash<QString, QByteArray> &undecodable = {});

// Runs every mode but the window: prints help, version or the reason of a
// usage error, or runs the batch. Gives the exit status.
int runWithoutWindow(const CommandLine &commandLine);

} // namespace garno7
