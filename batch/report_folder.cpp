#include "batch/report_folder.h"

#include "command/atomic_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSet>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

constexpr QStringView kStagingPrefix = u".garno7-";

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray local(const QString &path)
{
    return QFile::encodeName(path);
}

bool isRegularFile(const QString &path)
{
    struct stat status {};
    return ::lstat(local(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// A name the list may hold: a report in the folder itself, never a path
// elsewhere, whatever a list edited by hand says.
bool isReportName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\') &&
           name.endsWith(u".pdf"_s, Qt::CaseInsensitive) &&
           std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The SHA-256 of a regular file, in hex; empty when it cannot be read.
QByteArray sha256Of(const QString &path)
{
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

// The list of the previous run, name to SHA-256: lines as sha256sum writes
// them. A list that is not a regular file, or too large for one, is no list.
QHash<QString, QByteArray> readReportList(const QString &path)
{
    constexpr qint64 kLargestList = 64 * 1024 * 1024;
    QHash<QString, QByteArray> list;
    QFile file(path);
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly) || file.size() > kLargestList)
        return list;
    const QByteArray bytes = file.read(kLargestList);
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.size() < 67 || line.at(64) != ' ' || (line.at(65) != ' ' && line.at(65) != '*'))
            continue;
        const QByteArray hash = line.first(64);
        if (!std::all_of(hash.begin(), hash.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            continue;
        const QString name = QString::fromUtf8(line.sliced(66));
        if (isReportName(name))
            list.insert(name, hash.toLower());
    }
    return list;
}

QByteArray reportList(const QList<std::pair<QString, QByteArray>> &entries)
{
    QByteArray bytes;
    for (const auto &[name, hash] : entries)
        bytes += hash + "  " + name.toUtf8() + '\n';
    return bytes;
}

// Removes a staging folder and the regular files in it.
void removeStaging(const QString &folder)
{
    const QDir staging(folder);
    for (const QString &name : staging.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ::unlink(local(staging.filePath(name)).constData());
    ::rmdir(local(folder).constData());
}

// A staging folder whose run is no longer running: it was killed before it
// could clean up after itself.
bool isLeftOver(const QString &name)
{
    if (!name.startsWith(kStagingPrefix))
        return false;
    bool number = false;
    const qint64 pid = name.mid(kStagingPrefix.size()).toLongLong(&number);
    return number && pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

ReportFolder::ReportFolder(const QString &path) : path_(QDir::cleanPath(path))
{
}

ReportFolder::~ReportFolder()
{
    discard();
}

std::optional<QString> ReportFolder::prepare()
{
    // Each missing level, outermost first, so that a failed run can take
    // back exactly what it made.
    QStringList missing;
    for (QFileInfo level(QDir(path_).absolutePath()); !level.exists() && !level.isSymLink();
         level = QFileInfo(level.absolutePath())) {
        missing.prepend(level.absoluteFilePath());
        if (level.isRoot())
            break;
    }
    for (const QString &level : std::as_const(missing)) {
        if (::mkdir(local(level).constData(), 0777) != 0)
            return u"não foi possível criar a pasta %1: %2"_s.arg(shown(level), qt_error_string(errno));
        created_.append(level);
    }
    if (!QFileInfo(path_).isDir())
        return u"%1 não é uma pasta"_s.arg(shown(path_));

    const QDir folder(path_);
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (isLeftOver(name))
            removeStaging(folder.filePath(name));

    const QString staging = folder.filePath(kStagingPrefix.toString() + QString::number(::getpid()));
    if (::mkdir(local(staging).constData(), 0700) != 0)
        return u"não foi possível gravar na pasta %1: %2"_s.arg(shown(path_), qt_error_string(errno));
    staging_ = staging;
    return std::nullopt;
}

std::optional<QString> ReportFolder::stage(const QString &name, const QByteArray &bytes)
{
    const QString target = QDir(path_).filePath(name);
    const auto failed = [&](const QString &reason) {
        return u"não foi possível gravar %1: %2"_s.arg(shown(target), reason);
    };
    if (auto refusal = refusalOfOutput(target))
        return failed(*refusal);
    // As a report saved from the window: a file its user may not change is
    // not replaced either (an engineer may so keep a signed report).
    if (isRegularFile(target) && ::access(local(target).constData(), W_OK) != 0)
        return failed(u"o arquivo existente não pode ser alterado"_s);

    QFile file(QDir(staging_).filePath(name));
    // Unbuffered, so that each write reports its own failure (a full disk).
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    errno = 0;
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || ::fsync(file.handle()) != 0) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : qt_error_string(errno);
        file.remove();
        return failed(reason);
    }
    file.close();

    const QMutexLocker locker(&lock_);
    staged_.append({name, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()});
    return std::nullopt;
}

std::variant<ReportFolder::Published, QString> ReportFolder::publish()
{
    const QDir folder(path_);
    const QDir staging(staging_);
    // Checked once more, all before any is put in place.
    for (const Staged &report : std::as_const(staged_))
        if (auto refusal = refusalOfOutput(folder.filePath(report.name)))
            return u"não foi possível gravar %1: %2"_s.arg(shown(folder.filePath(report.name)), *refusal);

    const QString listPath = folder.filePath(kReportListName.toString());
    const QHash<QString, QByteArray> previous = readReportList(listPath);

    QList<std::pair<QString, QByteArray>> list;
    QSet<QString> written;
    for (const Staged &report : std::as_const(staged_)) {
        const QString from = staging.filePath(report.name);
        const QString to = folder.filePath(report.name);
        written.insert(report.name);
        const auto failed = [&](const QString &reason) {
            return u"não foi possível pôr no lugar %1: %2"_s.arg(shown(to), reason);
        };
        if (isStreamOutput(to)) {
            // A device or a FIFO gets the report's bytes and stays what it is.
            QFile file(from);
            if (!file.open(QIODevice::ReadOnly))
                return failed(file.errorString());
            if (auto reason = writeFileAtomically(to, file.readAll(), FifoReader::Wait))
                return failed(*reason);
            file.remove();
            continue;
        }
        // A report written again keeps the permissions its file was given.
        struct stat status {};
        if (::lstat(local(to).constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::chmod(local(from).constData(), status.st_mode & 07777);
        if (::rename(local(from).constData(), local(to).constData()) != 0)
            return failed(qt_error_string(errno));
        list.append({report.name, report.sha256});
    }

    Published published;
    for (auto entry = previous.cbegin(); entry != previous.cend(); ++entry) {
        if (written.contains(entry.key()))
            continue;
        const QString stale = folder.filePath(entry.key());
        if (!isRegularFile(stale))
            continue; // gone already, or no longer a file the program wrote
        if (sha256Of(stale) != entry.value())
            published.kept.append({entry.key(), u"mudou depois que o GARNO7 a gravou"_s});
        else if (::access(local(stale).constData(), W_OK) != 0)
            published.kept.append({entry.key(), u"o usuário não pode alterá-la"_s});
        else if (::unlink(local(stale).constData()) == 0)
            published.removed.append(entry.key());
        else
            list.append({entry.key(), entry.value()}); // still there: the next run tries again
    }
    published.removed.sort();
    std::sort(published.kept.begin(), published.kept.end());
    std::sort(list.begin(), list.end());
    // No report of the program's left: no list either.
    if (!list.isEmpty())
        published.listNotSaved = writeFileAtomically(listPath, reportList(list));
    else if (isRegularFile(listPath))
        ::unlink(local(listPath).constData());

    staged_.clear();
    removeStaging(staging_);
    staging_.clear();
    created_.clear();
    return published;
}

void ReportFolder::discard()
{
    if (!staging_.isEmpty())
        removeStaging(staging_);
    staging_.clear();
    staged_.clear();
    // Innermost first; a folder someone put a file in meanwhile stays.
    for (auto level = created_.crbegin(); level != created_.crend(); ++level)
        ::rmdir(local(*level).constData());
    created_.clear();
}

} // namespace garno7
