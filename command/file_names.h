#pragma once

#include "command/identification.h"

#include <QString>

namespace garno7 {

// A file name for a pile's design, offered in the save dialogs: the estaca
// and the obra joined by " - " ("E12 - Edifício Aurora.pdf"), made safe for
// any file system, or `fallback` when both are blank. `suffix` comes without
// its dot.
QString fileNameFor(const Identification &identification, QStringView fallback, QStringView suffix);

} // namespace garno7
