#include "window/recent_documents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QString kKey = u"documentosRecentes"_s;
const QString kOwner = u"GARNO7"_s; // organisation and application

// QSettings parses the whole of its file whenever it opens it. What this
// program keeps there is eight paths, a few kilobytes; a file a thousand
// times larger was not written by it and is not read, so that a start is
// as quick as ever whatever was put there.
constexpr qint64 kLargestSettingsFile = 1024 * 1024;

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Where QSettings keeps the program's file on this system; empty where it
// keeps no file (the Windows registry, macOS preferences).
QString settingsFile()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kOwner + u'/' + kOwner + u".conf"_s);
#else
    return {};
#endif
}

bool settingsFileTooLarge()
{
    const QString file = settingsFile();
    return !file.isEmpty() && QFileInfo(file).size() > kLargestSettingsFile;
}

} // namespace

QStringList RecentDocuments::paths() const
{
    if (settingsFileTooLarge())
        return {};
    const QSettings settings(kOwner, kOwner);
    QStringList paths = settings.value(kKey).toStringList();
    paths.removeAll(QString());
    return paths.mid(0, kMost);
}

void RecentDocuments::add(const QString &path)
{
    QStringList paths = this->paths();
    paths.removeAll(absolute(path));
    paths.prepend(absolute(path));
    store(paths.mid(0, kMost));
}

void RecentDocuments::remove(const QString &path)
{
    QStringList paths = this->paths();
    paths.removeAll(absolute(path));
    store(paths);
}

void RecentDocuments::store(const QStringList &paths)
{
    // An oversized file is set aside, not parsed, and a new one begun.
    if (settingsFileTooLarge()) {
        const QString file = settingsFile();
        QFile::remove(file + u".grande"_s);
        QFile::rename(file, file + u".grande"_s);
    }
    QSettings settings(kOwner, kOwner);
    settings.setValue(kKey, paths);
}

} // namespace garno7
