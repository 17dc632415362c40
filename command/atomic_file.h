#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace garno7 {

// Replaces the file at `path` with `bytes` as one step: either the whole new
// content is in place, or the file is as it was and no temporary file is
// left. Gives the system's reason when the file could not be written, in
// Portuguese where Qt's translation has it. A relative path stays relative:
// the file goes to the process's working directory and nowhere else, and a
// working directory that was deleted is a reason of its own. A symbolic link
// at `path` is refused, link and target left untouched: written through, it
// could replace any file its owner may write.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same, written piece by piece, for a file too large to hold in memory:
// open(), write() as often as needed, then commit(). The first failure
// cancels the file and gives the reason; the path is then as it was. A
// writer destroyed before commit() leaves the path as it was too.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString &path);

    std::optional<QString> open();
    std::optional<QString> write(QByteArrayView bytes);
    std::optional<QString> commit();
    void cancel();

private:
    std::optional<QString> fail(int systemError);

    QString path_;
    QSaveFile file_;
    std::optional<QString> failure_;
};

// The absolute path of the process's working directory; nothing when that
// folder no longer exists.
std::optional<QString> workingDirectoryPath();

} // namespace garno7
