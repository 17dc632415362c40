#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace garno7 {

// Replaces the file at `path` with `bytes` as one step: either the whole new
// content is in place, or the file is as it was. Gives the system's reason
// when the file could not be written.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace garno7
