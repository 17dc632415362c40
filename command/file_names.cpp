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

// Characters that some file system refuses in a name, that a shell or a file
// manager reads as something else, or that cannot be seen (controls, format
// characters such as a right-to-left override that shows "fdp.exe" as
// "exe.pdf", lone surrogates, unassigned code points).
bool isRefused(QChar character)
{
    constexpr QStringView kRefused = u"/\\:*?\"<>|";
    if (kRefused.contains(character))
        return true;
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Names Windows keeps for devices, whatever their case and suffix: "con.pdf"
// opens the console there, never a file.
bool isReservedOnWindows(const QString &name)
{
    static const QStringList kReserved = [] {
        QStringList names{u"CON"_s, u"PRN"_s, u"AUX"_s, u"NUL"_s, u"CONIN$"_s, u"CONOUT$"_s};
        for (const QString &port : {u"COM"_s, u"LPT"_s})
            for (const QString &digit : {u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s,
                                         u"¹"_s, u"²"_s, u"³"_s})
                names.append(port + digit);
        return names;
    }();
    const QString stem = name.section(u'.', 0, 0).trimmed();
    return kReserved.contains(stem, Qt::CaseInsensitive);
}

// The longest start of `name` within both limits, never ending inside a
// surrogate pair.
QString cut(const QString &name)
{
    constexpr qsizetype kLongestCharacters = 100;
    constexpr qsizetype kLongestBytes = 200;
    qsizetype length = 0;
    qsizetype bytes = 0;
    while (length < name.size()) {
        const bool pair = name.at(length).isHighSurrogate() && length + 1 < name.size();
        const qsizetype units = pair ? 2 : 1;
        const char16_t unit = name.at(length).unicode();
        const qsizetype characterBytes = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (length + units > kLongestCharacters || bytes + characterBytes > kLongestBytes)
            break;
        length += units;
        bytes += characterBytes;
    }
    return name.first(length);
}

} // namespace

namespace {

// safeBaseName but for Windows' device names, which only the whole name
// decides: "Aux - Obra" is no device.
QString cleaned(const QString &text)
{
    QString safe = text;
    for (qsizetype i = 0; i < safe.size(); ++i) {
        const QChar character = safe.at(i);
        const bool wholePair = character.isHighSurrogate() && i + 1 < safe.size() && safe.at(i + 1).isLowSurrogate();
        if (wholePair) {
            const QChar::Category category = QChar::category(QChar::surrogateToUcs4(character, safe.at(i + 1)));
            if (category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse)
                safe.replace(i, 2, u'-');
            else
                ++i;
            continue;
        }
        if (character.isSurrogate() || isRefused(character))
            safe[i] = u'-';
    }
    safe = safe.simplified();

    // No hidden file and nothing a command reads as an option.
    while (!safe.isEmpty() && (safe.front() == u'.' || safe.front() == u'-' || safe.front() == u' '))
        safe.remove(0, 1);
    return withoutTrailingDots(cut(withoutTrailingDots(safe)));
}

} // namespace

QString safeBaseName(const QString &text)
{
    QString safe = cleaned(text);
    if (isReservedOnWindows(safe))
        safe.insert(safe.section(u'.', 0, 0).trimmed().size(), u'_');
    return safe;
}

QString baseNameFor(const Identification &identification)
{
    QStringList parts;
    for (const QString &part : {identification.estaca, identification.obra}) {
        const QString safe = cleaned(part);
        if (!safe.isEmpty())
            parts.append(safe);
    }
    return parts.isEmpty() ? QString() : safeBaseName(parts.join(u" - "_s));
}

QString fileNameFor(const Identification &identification, QStringView fallback, QStringView suffix)
{
    const QString base = baseNameFor(identification);
    return (base.isEmpty() ? fallback.toString() : base) + u'.' + suffix.toString();
}

} // namespace garno7
