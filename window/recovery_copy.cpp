#include "window/recovery_copy.h"

#include "command/atomic_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QString kCopySuffix = u".json"_s;
const QString kLockSuffix = u".lock"_s;
const QString kDocumentKey = u"documento"_s;
const QString kKeptAtKey = u"momento"_s;
const QString kCopyKey = u"copia"_s;

std::unique_ptr<QLockFile> lockFor(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(path);
    // A live run holds its lock however long it runs; only a run that has
    // ended leaves a lock to take over.
    lock->setStaleLockTime(0);
    return lock;
}

std::optional<RecoveredWork> readCopy(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestDocumentFile)
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    auto document = readDocument(QJsonDocument(root.value(kCopyKey).toObject()).toJson());
    if (!std::holds_alternative<PileDocument>(document))
        return std::nullopt;
    QDateTime keptAt = QDateTime::fromString(root.value(kKeptAtKey).toString(), Qt::ISODate);
    if (!keptAt.isValid())
        keptAt = QFileInfo(path).lastModified();
    return RecoveredWork{std::get<PileDocument>(std::move(document)), root.value(kDocumentKey).toString(), keptAt,
                         path};
}

} // namespace

QString RecoveryCopy::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(u"GARNO7/recuperacao"_s);
}

RecoveryCopy::RecoveryCopy(const QString &folder)
    : folder_(folder), name_(QString::number(QCoreApplication::applicationPid()))
{
}

RecoveryCopy::~RecoveryCopy() = default;

QString RecoveryCopy::copyPath() const
{
    return QDir(folder_).filePath(name_ + kCopySuffix);
}

std::optional<QString> RecoveryCopy::keep(const PileDocument &document, const QString &documentPath)
{
    if (!QDir().mkpath(folder_))
        return u"A pasta %1 não pôde ser criada"_s.arg(QDir::toNativeSeparators(folder_));
    if (!lock_) {
        auto lock = lockFor(QDir(folder_).filePath(name_ + kLockSuffix));
        if (!lock->tryLock(0))
            return u"A cópia de recuperação %1 está em uso"_s.arg(QDir::toNativeSeparators(copyPath()));
        lock_ = std::move(lock);
    }
    const QJsonObject root{
        {kDocumentKey, documentPath},
        {kKeptAtKey, QDateTime::currentDateTime().toString(Qt::ISODate)},
        {kCopyKey, QJsonDocument::fromJson(writeDocument(document)).object()},
    };
    return writeFileAtomically(copyPath(), QJsonDocument(root).toJson());
}

void RecoveryCopy::discard()
{
    if (!lock_)
        return;
    QFile::remove(copyPath());
    lock_.reset(); // unlocking removes the lock file
}

QList<RecoveredWork> RecoveryCopy::orphans() const
{
    QList<RecoveredWork> found;
    const QDir folder(folder_);
    const QStringList copies = folder.entryList({u"*"_s + kCopySuffix}, QDir::Files);
    for (const QString &copy : copies) {
        const QString name = copy.chopped(kCopySuffix.size());
        if (lock_ && name == name_)
            continue; // this run's own
        const auto probe = lockFor(folder.filePath(name + kLockSuffix));
        if (!probe->tryLock(0))
            continue; // its run is still going
        probe->unlock();
        if (std::optional<RecoveredWork> work = readCopy(folder.filePath(copy)))
            found.append(std::move(*work));
    }
    std::sort(found.begin(), found.end(),
              [](const RecoveredWork &a, const RecoveredWork &b) { return a.keptAt > b.keptAt; });
    return found;
}

void RecoveryCopy::remove(const RecoveredWork &work)
{
    QFile::remove(work.copyPath);
}

} // namespace garno7
