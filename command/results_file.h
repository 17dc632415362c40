#pragma once

// GARNO7.TXT: fourteen lines, each ended by CR LF, in the system's 8-bit
// encoding. Lines 1 to 9 carry nine typed texts as typed; lines 10 to 14 the
// five integer results, each as a space or a minus, the digits and one
// trailing space. The quantity table gives each quantity's line.

#include "calc/pile_design.h"
#include "command/field_store.h"

#include <QString>

#include <optional>

namespace garno7 {

inline constexpr QStringView kResultsFileName = u"GARNO7.TXT";

QString resultsFileText(const InputTexts &typed, const PileResults &results);

// Replaces GARNO7.TXT in the working directory; the system's reason when it
// could not.
std::optional<QString> saveResultsFile(const InputTexts &typed, const PileResults &results);

} // namespace garno7
