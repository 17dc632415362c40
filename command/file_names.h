#pragma once

#include "command/identification.h"

#include <QString>

namespace garno7 {

// `text` made a file name's base, one rule wherever the program names a file
// after a pile (the save dialogs, the schedule's reports): characters some
// file system refuses or a shell misreads (/ \ : * ? " < > | and the
// invisible ones) become hyphens, blanks are simplified, no leading dot,
// hyphen or blank (no hidden file, nothing a command reads as an option), no
// trailing dot or blank (Windows drops them), a name Windows keeps for a
// device (CON, PRN, AUX, NUL, COM1 … LPT9) gets an underscore, and the
// whole is cut, never inside a character, to at most 100 characters and 200
// bytes of UTF-8, room left for a suffix within any file system's 255 bytes.
// Letters with accents stay: every file system the program meets keeps
// them. Empty when nothing is left.
QString safeBaseName(const QString &text);

// The one name of a pile's files, the window's documents and reports and
// the schedule's reports alike: the estaca and the obra joined by " - "
// ("E12 - Edifício Aurora"), made safe by safeBaseName; empty when both are
// blank.
QString baseNameFor(const Identification &identification);

// baseNameFor with `suffix` (without its dot), or `fallback` when both
// are blank: the name offered in the save dialogs.
QString fileNameFor(const Identification &identification, QStringView fallback, QStringView suffix);

} // namespace garno7
