#pragma once

#include <QStringList>

namespace garno7 {

// The documents opened or saved lately, newest first, at most eight: the one
// setting the program keeps (QSettings, organisation and application
// "GARNO7"). Read anew each time, so that two windows share the list. A
// settings file over a megabyte is no file of this program's: it is not
// read, and the next list stored sets it aside as GARNO7.conf.grande.
class RecentDocuments {
public:
    static constexpr qsizetype kMost = 8;

    QStringList paths() const;
    // Puts `path` first, once.
    void add(const QString &path);
    void remove(const QString &path);

private:
    void store(const QStringList &paths);
};

} // namespace garno7
