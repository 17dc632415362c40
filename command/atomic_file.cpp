#include "command/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// getcwd() fails with ENOENT once the working directory has been removed;
// Qt would then take "/" for it.
bool workingDirectoryIsGone()
{
    std::error_code error;
    static_cast<void>(std::filesystem::current_path(error));
    return error == std::errc::no_such_file_or_directory;
}

std::optional<QString> goneWorkingDirectory(const QString &path)
{
    if (QDir::isRelativePath(path) && workingDirectoryIsGone())
        return u"a pasta de trabalho não existe mais"_s;
    return std::nullopt;
}

// Qt's reason when it kept one, else errno's: Qt drops errno when a write
// stops part-way and reports the bytes written as a success.
QString reasonOf(const QFileDevice &file, int systemError)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    if (systemError != 0)
        return qt_error_string(systemError);
    return u"o sistema não informou o motivo"_s;
}

enum class Kind { Nothing, Regular, Folder, Link, CharacterDevice, Fifo, Socket, BlockDevice, Other };

// What is at `path` itself, a link not followed. A path that cannot be
// looked at (a folder on the way missing or closed) counts as nothing there:
// creating the file then fails with the system's reason.
Kind kindAt(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Nothing;
    switch (status.st_mode & S_IFMT) {
    case S_IFREG:
        return Kind::Regular;
    case S_IFDIR:
        return Kind::Folder;
    case S_IFLNK:
        return Kind::Link;
    case S_IFCHR:
        return Kind::CharacterDevice;
    case S_IFIFO:
        return Kind::Fifo;
    case S_IFSOCK:
        return Kind::Socket;
    case S_IFBLK:
        return Kind::BlockDevice;
    default:
        return Kind::Other;
    }
}

bool isStream(Kind kind)
{
    return kind == Kind::CharacterDevice || kind == Kind::Fifo;
}

std::optional<QString> refusalOf(Kind kind, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const auto notWritten = [&](const QString &what) {
        return u"%1 é %2; o programa só grava em arquivos comuns, dispositivos de caractere e FIFOs"_s.arg(name, what);
    };
    switch (kind) {
    case Kind::Link:
        return u"%1 é um link simbólico; por segurança, o programa não grava através dele"_s.arg(name);
    case Kind::Folder:
        return u"%1 é uma pasta"_s.arg(name);
    case Kind::Socket:
        return notWritten(u"um socket"_s);
    case Kind::BlockDevice:
        return notWritten(u"um dispositivo de bloco"_s);
    case Kind::Other:
        return notWritten(u"um arquivo especial"_s);
    case Kind::Nothing:
    case Kind::Regular:
    case Kind::CharacterDevice:
    case Kind::Fifo:
        break;
    }
    return std::nullopt;
}

// When the file could be written but its folder cannot: the new content is
// prepared in the folder before it replaces the old, so the folder decides.
std::optional<QString> folderRefusal(Kind kind, const QString &path)
{
    if (kind != Kind::Regular)
        return std::nullopt;
    const QFileInfo file(path);
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 ||
        ::access(QFile::encodeName(file.absolutePath()).constData(), W_OK) == 0)
        return std::nullopt;
    return u"%1 poderia ser alterado, mas a pasta %2 não: o arquivo novo é preparado na pasta antes de substituir o "
           "antigo, que fica como estava"_s.arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
}

// Writes all of `bytes` to `fd`; errno of the failure, 0 when all went.
// SIGPIPE is held back on this thread meanwhile: a reader that went away is a
// reason to give, never a signal that ends the program with the user's work.
int writeAll(int fd, QByteArrayView bytes)
{
    sigset_t brokenPipe;
    sigset_t before;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);

    int error = 0;
    const char *next = bytes.data();
    for (qsizetype left = bytes.size(); left > 0;) {
        const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = written < 0 ? errno : EIO;
            break;
        }
        next += written;
        left -= written;
    }
    if (error == EPIPE && !sigismember(&before, SIGPIPE)) {
        const timespec now{};
        static_cast<void>(sigtimedwait(&brokenPipe, nullptr, &now));
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return error;
}

struct OpenedStream {
    int fd = -1;
    std::optional<QString> failure;
};

// Opens the device or FIFO at `path` for writing, never through a link that
// took its place meanwhile, and never onto a regular file that did.
OpenedStream openStream(const QString &path, Kind kind, FifoReader reader)
{
    const bool dontWait = kind == Kind::Fifo && reader == FifoReader::Refuse;
    int flags = O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC;
    if (dontWait)
        flags |= O_NONBLOCK;
    int fd = -1;
    do
        fd = ::open(QFile::encodeName(path).constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENXIO && dontWait)
            return {-1, u"nenhum programa está lendo o FIFO %1"_s.arg(QFileInfo(path).fileName())};
        if (errno == ELOOP)
            return {-1, refusalOf(Kind::Link, path)};
        return {-1, qt_error_string(errno)};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !(S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode))) {
        ::close(fd);
        return {-1, u"%1 mudou enquanto era aberto"_s.arg(QFileInfo(path).fileName())};
    }
    if (dontWait)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {fd, std::nullopt};
}

// An unnamed file in the temporary folder: nothing of it outlives the
// process, however the process ends.
int openSpool()
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
#ifdef O_TMPFILE
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
#endif
    QByteArray name = folder + "/garno7-XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}

bool isStandardOutput(const QString &path)
{
    return path == kStandardOutputName || path == u"/dev/stdout";
}

} // namespace

struct AtomicFileWriter::Stream {
    int target = -1;
    bool ownsTarget = true; // standard output stays open for whoever comes next
    int spool = -1;

    ~Stream()
    {
        if (spool >= 0)
            ::close(spool);
        if (target >= 0 && ownsTarget)
            ::close(target);
    }
};

AtomicFileWriter::AtomicFileWriter(const QString &path) : path_(path), file_(path)
{
}

AtomicFileWriter::~AtomicFileWriter() = default;

std::optional<QString> AtomicFileWriter::fail(int systemError)
{
    failure_ = reasonOf(file_, systemError);
    cancel();
    return failure_;
}

std::optional<QString> AtomicFileWriter::open()
{
    if (isStandardOutput(path_)) {
        stream_ = std::make_unique<Stream>();
        stream_->target = STDOUT_FILENO;
        stream_->ownsTarget = false;
        struct stat status {};
        if (::fstat(STDOUT_FILENO, &status) != 0)
            return failure_ = u"a saída padrão está fechada"_s;
    } else {
        if (auto gone = goneWorkingDirectory(path_))
            return failure_ = gone;
        const Kind kind = kindAt(path_);
        if (auto refusal = refusalOf(kind, path_))
            return failure_ = refusal;
        if (isStream(kind)) {
            OpenedStream opened = openStream(path_, kind, FifoReader::Wait);
            if (opened.failure)
                return failure_ = opened.failure;
            stream_ = std::make_unique<Stream>();
            stream_->target = opened.fd;
        } else {
            // Unbuffered, so that every write reaches the system at once and
            // reports its own failure: Qt 6.4's commit() flushes a buffer
            // without checking it and then puts the short file in place of
            // the old one.
            if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const int error = errno;
                if (auto folder = folderRefusal(kind, path_))
                    return failure_ = folder;
                return failure_ = reasonOf(file_, error);
            }
            return std::nullopt;
        }
    }
    stream_->spool = openSpool();
    if (stream_->spool < 0)
        return failure_ = u"a pasta temporária %1: %2"_s.arg(QDir::toNativeSeparators(QDir::tempPath()),
                                                             qt_error_string(errno));
    return std::nullopt;
}

std::optional<QString> AtomicFileWriter::write(QByteArrayView bytes)
{
    if (failure_)
        return failure_;
    if (stream_) {
        if (const int error = writeAll(stream_->spool, bytes)) {
            failure_ =
                u"a pasta temporária %1: %2"_s.arg(QDir::toNativeSeparators(QDir::tempPath()), qt_error_string(error));
            cancel();
        }
        return failure_;
    }
    for (qsizetype written = 0; written < bytes.size();) {
        errno = 0;
        // After a write that stopped part-way, writing the rest gets the
        // system's reason for stopping.
        const qint64 step = file_.write(bytes.data() + written, bytes.size() - written);
        if (step <= 0)
            return fail(errno);
        written += step;
    }
    return std::nullopt;
}

std::optional<QString> AtomicFileWriter::commit()
{
    if (failure_)
        return failure_;
    if (stream_) {
        if (::lseek(stream_->spool, 0, SEEK_SET) != 0)
            return fail(errno);
        QByteArray chunk(qsizetype(1) << 18, Qt::Uninitialized);
        for (;;) {
            const ssize_t read = ::read(stream_->spool, chunk.data(), static_cast<std::size_t>(chunk.size()));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0)
                return fail(errno);
            if (read == 0)
                break;
            if (const int error = writeAll(stream_->target, QByteArrayView(chunk).first(read)))
                return fail(error);
        }
        stream_.reset();
        return std::nullopt;
    }
    errno = 0;
    if (!file_.flush())
        return fail(errno);
    errno = 0;
    if (!file_.commit())
        return failure_ = reasonOf(file_, errno);
    return std::nullopt;
}

void AtomicFileWriter::cancel()
{
    stream_.reset();
    file_.cancelWriting();
}

std::optional<QString> refusalOfOutput(const QString &path)
{
    if (auto gone = goneWorkingDirectory(path))
        return gone;
    return refusalOf(kindAt(path), path);
}

bool isStreamOutput(const QString &path)
{
    return isStream(kindAt(path));
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes, FifoReader fifoReader)
{
    if (auto gone = goneWorkingDirectory(path))
        return gone;
    const Kind kind = kindAt(path);
    if (auto refusal = refusalOf(kind, path))
        return refusal;
    if (isStream(kind)) {
        const OpenedStream opened = openStream(path, kind, fifoReader);
        if (opened.failure)
            return opened.failure;
        const int error = writeAll(opened.fd, bytes);
        ::close(opened.fd);
        if (error != 0)
            return qt_error_string(error);
        return std::nullopt;
    }
    AtomicFileWriter file(path);
    if (auto reason = file.open())
        return reason;
    if (auto reason = file.write(bytes))
        return reason;
    return file.commit();
}

std::optional<QString> workingDirectoryPath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    if (error)
        return std::nullopt;
    return QFile::decodeName(path.c_str());
}

} // namespace garno7
