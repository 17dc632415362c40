#pragma once

// The memórias de cálculo of a schedule, one PDF per calculated pile, painted
// on worker threads while the schedule goes on, each staged in the reports
// folder (ReportFolder) to be put in place with the others when the run
// succeeds.
//
// Painting text off the main thread is safe here: each PDF has its own
// QPdfWriter, QTextDocument and QPainter, and Qt paints on a PDF device and
// lays out rich text from any thread (fonts come from a database Qt guards
// with a lock, and each thread keeps its own font engine cache). It needs a
// QGuiApplication for the fonts; the offscreen platform is enough.

#include "command/identification.h"
#include "command/modRun.h"

#include <QDateTime>
#include <QLocale>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>

namespace garno7 {

class ReportFolder;

// A file name for the report of the pile on row `rowNumber`, by the rule
// the window's save dialogs follow (baseNameFor: "E1 - Edifício Aroeira"),
// or "linha-N" when nothing of the name is left.
QString reportBaseName(const Identification &identification, qint64 rowNumber);

class ReportFiles {
public:
    ReportFiles(ReportFolder &folder, const QLocale &locale, const QDateTime &issuedAt);
    ~ReportFiles();
    ReportFiles(const ReportFiles &) = delete;
    ReportFiles &operator=(const ReportFiles &) = delete;

    // Queues the report of one row; waits first while two reports per core
    // are already waiting, so memory does not grow with the schedule.
    void add(PreparedCalculation calculation, Identification identification, qint64 rowNumber);

    // Waits for every report; the first failure, naming its file.
    std::optional<QString> finish();

    qint64 written() const { return written_; }

private:
    QString uniqueName(const Identification &identification, qint64 rowNumber);
    void paint(const PreparedCalculation &calculation, const Identification &identification, const QString &name);

    ReportFolder &folder_;
    QLocale locale_;
    QDateTime issuedAt_;
    QThreadPool pool_;
    QSemaphore slots_;
    QMutex failureLock_;
    std::optional<QString> failure_;
    std::atomic<qint64> written_ = 0;
    QSet<QString> usedNames_; // case-folded: two piles told apart only by case share a name on some disks
};

} // namespace garno7
