#pragma once

// garno7 --lote and --dimensionar: a pile schedule worked from a
// spreadsheet, headless.
//
//   ENTRADA.csv -> CsvReader -> ScheduleColumns, then
//     each row naming a boring log: ScheduleLogs (each file read once)
//     --lote, row by row:
//       calculateRow -> appendRow -> StreamingSaveFile (SAIDA.csv, atomic)
//                    -> ReportFiles (one PDF per calculated row, on every core)
//                    -> ReportFolder (staged, put in place when the run succeeds)
//     --dimensionar, chunks of rows on every core, written in input order:
//       designRow -> appendRow -> StreamingSaveFile (SAIDA.csv, atomic)
//
// Streams: memory stays flat in the number of rows.

#include "batch/pile_schedule.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace garno7 {

struct BatchRequest {
    QString input;
    // The input's name as the system holds it, when it is not valid UTF-8
    // and so `input` only shows it: an existing file is read by any name.
    QByteArray inputLocalName;
    QString output; // kStandardOutputName or /dev/stdout: standard output
    ScheduleMode mode = ScheduleMode::Calculate;
    QString reportFolder;                    // Calculate only; empty: no reports
    QString logFolder;                       // --sondagens: where the rows' boring logs are; empty: by file name
    std::optional<CsvConvention> convention; // forced; else from the header line
    bool showProgress = false;               // a progress line on stderr past 1,000 rows
};

// Also the program's exit status.
enum class BatchStatus {
    AllCalculated = 0,  // and, designing, every row has its proposal
    SomeRowsFailed = 1, // the output is complete; their erro says why
    NotRun = 2,         // unreadable input, unusable header, unwritable output: nothing written
};
// A run that fails changes nothing: neither the output nor the reports
// folder; one that succeeds (0 or 1) leaves in that folder the reports of
// this run and no other report the program wrote.

struct BatchOutcome {
    BatchStatus status = BatchStatus::NotRun;
    QString message;        // one line in Portuguese for stderr; empty when all went well
    QStringList notes = {}; // lines for stderr before it: the reports removed or left alone
    qint64 rows = 0;
    qint64 failedRows = 0; // not calculated; designing, without a proposal
    qint64 reports = 0;
};

// Needs a QGuiApplication when reports are asked for, a QCoreApplication otherwise.
BatchOutcome runBatch(const BatchRequest &request);

} // namespace garno7
