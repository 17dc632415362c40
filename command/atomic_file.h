#pragma once

#include <QByteArray>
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

// The absolute path of the process's working directory; nothing when that
// folder no longer exists.
std::optional<QString> workingDirectoryPath();

} // namespace garno7
