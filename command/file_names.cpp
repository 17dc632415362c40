#include "command/file_names.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// Windows drops trailing dots and blanks from a name.
QString withoutTrailingDots(QString name)
{
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    return name;
}

// Characters that some file system refuses in a name, or that a shell or a
// file manager reads as something else, each become a hyphen. Letters with
// accents stay: every file system the program meets keeps them.
QString safeName(const QString &text)
{
    constexpr QStringView kRefused = u"/\\:*?\"<>|";
    QString safe = text;
    for (QChar &character : safe)
        if (kRefused.contains(character) || character.category() == QChar::Other_Control)
            character = u'-';
    safe = safe.simplified();

    // No hidden file and nothing a command reads as an option.
    while (!safe.isEmpty() && (safe.front() == u'.' || safe.front() == u'-' || safe.front() == u' '))
        safe.remove(0, 1);
    return withoutTrailingDots(safe);
}

} // namespace

QString fileNameFor(const Identification &identification, QStringView fallback, QStringView suffix)
{
    QStringList parts;
    for (const QString &part : {identification.estaca, identification.obra}) {
        const QString safe = safeName(part);
        if (!safe.isEmpty())
            parts.append(safe);
    }
    if (parts.isEmpty())
        return fallback.toString() + u'.' + suffix.toString();

    // Short enough for every file system, with room for the suffix.
    constexpr qsizetype kLongest = 100;
    QString base = parts.join(u" - "_s);
    if (base.size() > kLongest)
        base = withoutTrailingDots(base.first(base.at(kLongest - 1).isHighSurrogate() ? kLongest - 1 : kLongest));
    return base + u'.' + suffix.toString();
}

} // namespace garno7
