#pragma once

// The recovery copy: the unsaved work of a running window, kept in a file of
// its own so that a run that ends without the user (a logout that does not
// wait, `kill`, a crash, a power cut) loses at most the last moment of
// typing. Each run keeps at most one copy, named after the process and
// guarded by a lock file while the run lives; a copy whose run has ended is
// offered at the next start. The copy is JSON:
//
//   {"documento": "/home/ana/E12.garno7",   (empty for an untitled one)
//    "momento": "2026-03-02T14:05:00",      (local time it was kept)
//    "copia": { ...a .garno7 document... }}

#include "command/document.h"

#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QString>

#include <memory>
#include <optional>

namespace garno7 {

struct RecoveredWork {
    PileDocument document;
    QString documentPath; // the file the work came from; empty for an untitled one
    QDateTime keptAt;
    QString copyPath; // the recovery copy itself
};

class RecoveryCopy {
public:
    // ~/.local/share/GARNO7/recuperacao, or its place under XDG_DATA_HOME.
    static QString defaultFolder();

    explicit RecoveryCopy(const QString &folder);
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy &) = delete;
    RecoveryCopy &operator=(const RecoveryCopy &) = delete;

    // Keeps `document`, the work of the document at `documentPath`, as this
    // run's copy, replacing the one kept before; the reason when it could
    // not be written.
    std::optional<QString> keep(const PileDocument &document, const QString &documentPath);
    // Removes this run's copy: its work was saved or dropped.
    void discard();
    bool holdsCopy() const { return lock_ != nullptr; }

    // The copies of runs that have ended, newest first. A copy that does not
    // read is left where it is and not offered.
    QList<RecoveredWork> orphans() const;
    // Removes a copy `orphans()` gave.
    static void remove(const RecoveredWork &work);

private:
    QString copyPath() const;

    QString folder_;
    QString name_; // this run's: the process id
    std::unique_ptr<QLockFile> lock_;
};

} // namespace garno7
