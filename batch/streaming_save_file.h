#pragma once

// A file written as it is produced, too large to hold in memory, that still
// reaches its path as one step (AtomicFileWriter): either the whole new
// content is in place, or the file is as it was; a device, a FIFO or
// standard output gets the whole content at commit() or nothing. Appends
// gather in a buffer that goes to the system in large writes, each checked.

#include "command/atomic_file.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace garno7 {

class StreamingSaveFile {
public:
    explicit StreamingSaveFile(const QString &path);

    // The system's reason when the file cannot be created.
    std::optional<QString> open();

    // Where the caller appends; written out by writeIfFull() and commit().
    QByteArray &buffer() { return buffer_; }
    // Writes the buffer once it holds enough to make a write worth its call.
    // False once a write has failed; failure() says why.
    bool writeIfFull() { return buffer_.size() < kWriteBytes ? !failure_ : writeBuffer(); }

    // Writes what is left and puts the file in place; the system's reason
    // when it could not, and then the path is as it was.
    std::optional<QString> commit();
    // Drops everything written; the path is as it was.
    void cancel();

    std::optional<QString> failure() const { return failure_; }

private:
    static constexpr qsizetype kWriteBytes = qsizetype(1) << 18;
    bool writeBuffer();

    AtomicFileWriter file_;
    QByteArray buffer_;
    std::optional<QString> failure_;
};

} // namespace garno7
