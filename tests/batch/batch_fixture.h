#pragma once

// A schedule run in a folder of its own: the input written, the output
// holding an earlier file that a refused run must leave as it was.

#include "batch/batch_run.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace garno7 {

inline const QByteArray kEarlierOutput = "saída anterior\n";
// Every output starts with it, so that Excel reads the file as UTF-8.
inline const QByteArray kByteOrderMark = "\xEF\xBB\xBF";

// A schedule and what a run of it gives.
struct ScheduleCase {
    const char *name;
    QByteArray input;
    std::optional<CsvConvention> convention;
    BatchStatus status;
    QByteArray output; // after the byte order mark every output starts with
};

class BatchRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Runs the schedule `input` into an output that held kEarlierOutput.
    BatchOutcome run(const QByteArray &input, std::optional<CsvConvention> convention = std::nullopt,
                     ScheduleMode mode = ScheduleMode::Calculate)
    {
        write(path(QStringLiteral("entrada.csv")), input);
        write(path(QStringLiteral("saida.csv")), kEarlierOutput);
        BatchRequest request;
        request.input = path(QStringLiteral("entrada.csv"));
        request.output = path(QStringLiteral("saida.csv"));
        request.mode = mode;
        request.convention = convention;
        return runBatch(request);
    }

    static void write(const QString &where, const QByteArray &bytes)
    {
        QFile file(where);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static QByteArray read(const QString &where)
    {
        QFile file(where);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<ausente>");
    }

    QByteArray output() const { return read(path(QStringLiteral("saida.csv"))); }

    QTemporaryDir dir;
};

} // namespace garno7
