#include "window/recent_documents.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

const QString kKey = u"documentosRecentes"_s;
const QString kOwner = u"GARNO7"_s; // organisation and application

QString absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

QStringList RecentDocuments::paths() const
{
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
    QSettings settings(kOwner, kOwner);
    settings.setValue(kKey, paths);
}

} // namespace garno7
