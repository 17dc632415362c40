#pragma once

// Every file the program writes (GARNO7.TXT, a document, a PDF, a schedule's
// output and reports) follows one rule, by what is at the path:
//
//   nothing, or a regular file   replaced as one step: the whole new content
//                                is in place, or the file is as it was and
//                                no temporary file is left
//   a character device, a FIFO   written directly, never replaced: /dev/null
//                                stays the null device, a FIFO's reader gets
//                                the bytes
//   a symbolic link              refused, link and target untouched: written
//                                through, it could replace any file its owner
//                                may write
//   a folder, a socket, a block  refused, naming what is there
//   device
//
// Reasons are the system's, in Portuguese where Qt's translation has them.
// A relative path stays relative: the file goes to the process's working
// directory and nowhere else, and a working directory that was deleted is a
// reason of its own.

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

#include <memory>
#include <optional>

namespace garno7 {

// What to do with a FIFO nobody is reading yet.
enum class FifoReader {
    Refuse, // a window would hang on it with the user's typed data inside
    Wait,   // as a shell's redirection waits: a script may start its reader later
};

// Writes `bytes` to `path` by the rule above.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes,
                                           FifoReader fifoReader = FifoReader::Refuse);

// The reason `path` cannot take a file by the rule above (a link, a folder,
// a socket, a block device); nothing when it can. Followed by no write: the
// caller writes later, and the write checks again.
std::optional<QString> refusalOfOutput(const QString &path);

// Whether `path` is a character device or a FIFO, the outputs written
// directly rather than replaced. A link is neither.
bool isStreamOutput(const QString &path);

// The name that stands for the process's standard output ("-").
inline constexpr QStringView kStandardOutputName = u"-";

// The same rule, written piece by piece, for a file too large to hold in
// memory: open(), write() as often as needed, then commit(). The first
// failure cancels the file and gives the reason; the path is then as it
// was. A writer destroyed before commit() leaves the path as it was too.
//
// A device, a FIFO or standard output (kStandardOutputName) gets nothing
// before commit(): the pieces gather in an unnamed temporary file, so that a
// run that fails half way sends no half of itself down a pipe either. A FIFO
// is waited for.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString &path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    std::optional<QString> open();
    std::optional<QString> write(QByteArrayView bytes);
    std::optional<QString> commit();
    void cancel();

private:
    struct Stream;
    std::optional<QString> fail(int systemError);

    QString path_;
    QSaveFile file_;
    std::unique_ptr<Stream> stream_; // set when the path is written directly
    std::optional<QString> failure_;
};

// The absolute path of the process's working directory; nothing when that
// folder no longer exists.
std::optional<QString> workingDirectoryPath();

} // namespace garno7
