#pragma once

// The folder of a schedule's reports (--memorias), changed as one step with
// the schedule's output: each report is written into a staging folder of
// the run's own inside it (".garno7-<pid>"), and the reports are put in
// place only once the whole run has succeeded; a run that fails leaves the
// folder as it was.
//
// The folder keeps the list of the reports the program wrote there, with
// their SHA-256, as sha256sum writes one (kReportListName). A report of the
// previous run that this run did not write again (its pile fails now, or its
// name changed) is removed, if it is still the file the program wrote and
// its user may change it: the folder never holds a report of the program's
// that looks current and is not. Files the program did not write are never
// touched.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

namespace garno7 {

inline constexpr QStringView kReportListName = u".garno7-memorias.sha256";

class ReportFolder {
public:
    explicit ReportFolder(const QString &path);
    // Discards whatever was staged and never published.
    ~ReportFolder();
    ReportFolder(const ReportFolder &) = delete;
    ReportFolder &operator=(const ReportFolder &) = delete;

    // Creates the folder when it is missing and the run's staging folder in
    // it; the reason when it cannot. Staging folders of runs that were
    // killed go first.
    std::optional<QString> prepare();

    // From any thread: writes one report, to be put in place as `name` in
    // the folder. The reason, naming the file, when it cannot.
    std::optional<QString> stage(const QString &name, const QByteArray &bytes);

    struct Published {
        QStringList removed; // reports of the previous run not written again
        // Such reports left in place, each with why: changed since the
        // program wrote them, or closed to their user's changes.
        QList<std::pair<QString, QString>> kept;
        std::optional<QString> listNotSaved; // why kReportListName could not be written
    };
    // Puts every staged report in place, then removes the previous run's
    // reports this one left out. The reason when a report could not be put
    // in place.
    std::variant<Published, QString> publish();

    // Drops everything staged; the folder is as it was before prepare(),
    // and gone if prepare() created it.
    void discard();

private:
    struct Staged {
        QString name;
        QByteArray sha256; // hex
    };

    QString path_;
    QString staging_;
    QStringList created_; // the folders prepare() made, outermost first
    QMutex lock_;
    QList<Staged> staged_;
};

} // namespace garno7
