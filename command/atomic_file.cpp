#include "command/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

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

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString &path) : path_(path), file_(path)
{
}

std::optional<QString> AtomicFileWriter::fail(int systemError)
{
    failure_ = reasonOf(file_, systemError);
    file_.cancelWriting();
    return failure_;
}

std::optional<QString> AtomicFileWriter::open()
{
    if (QDir::isRelativePath(path_) && workingDirectoryIsGone())
        return failure_ = u"a pasta de trabalho não existe mais"_s;
    if (QFileInfo(path_).isSymLink())
        return failure_ = u"%1 é um link simbólico; por segurança, o programa não grava através dele"_s.arg(
                   QFileInfo(path_).fileName());

    // Unbuffered, so that every write reaches the system at once and reports
    // its own failure: Qt 6.4's commit() flushes a buffer without checking it
    // and then puts the short file in place of the old one.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure_ = reasonOf(file_, errno);
    return std::nullopt;
}

std::optional<QString> AtomicFileWriter::write(QByteArrayView bytes)
{
    if (failure_)
        return failure_;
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
    file_.cancelWriting();
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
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
