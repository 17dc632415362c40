#pragma once

// A boring log attached to the pile, and where the pile's head sits in it:
// with one, Nf and Np are no longer typed but taken from the log for the
// pile's length (calc/boring_log.h), by Calcular, Imprimir, Dimensionar and
// both batch modes alike.
//
//   PileSite + De + block (Hb, Det) -> soilFromLog() -> Nf, Np (and the metres they came from)

#include "calc/boring_log.h"

#include <QLocale>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace garno7 {

struct PileSite {
    std::shared_ptr<const BoringLog> log; // sound: logProblem() gives nothing
    // The depth of the pile's head below the boring's mouth, m, when given;
    // without it, the block's underside (blockUnderside()), or 0 when Hb is
    // no number.
    std::optional<double> headDepth;

    friend bool operator==(const PileSite &a, const PileSite &b)
    {
        return a.headDepth == b.headDepth && (a.log == b.log || (a.log && b.log && *a.log == *b.log));
    }
};

// The block as it stands in the ground, cm: its height Hb and how far its
// top stands above the ground, Det, as the form's drawing dimensions it (the
// ground line crosses the block); either may be missing. The boring's mouth
// is taken at the ground.
struct BlockLevels {
    std::optional<double> Hb;
    std::optional<double> Det;
};

// The depth of the block's underside below the ground, m: Hb − Det, or Hb
// when Det is not given; nothing when Hb is not. Negative when the whole
// block stands above the ground.
std::optional<double> blockUnderside(const BlockLevels &block);

// Where the head sits: as given, else the block's underside, else 0.
double headDepthOf(const PileSite &site, const BlockLevels &block);

// Why a pile under a block that stands wholly above the ground cannot be
// placed in the site's log without its head's depth, one line naming the
// log; nothing when it can.
std::optional<QString> blockAboveGroundProblem(const PileSite &site, const BlockLevels &block, const QLocale &locale);

// What one calculation took from the log.
struct SoilFromLog {
    PileSite site;
    double headDepth = 0;    // m, as used
    bool headFromHb = false; // the default: the block's underside, Hb − Det
    double Det = 0;          // cm, the block's top above the ground in that default
    SoilAverages averages;   // Nf and Np, and the metres they are the means of
};

// Nf and Np of the pile of length `De` (cm) from the site's log; or why
// the log cannot give them, one line naming the log ("a sondagem SP-01
// termina a 15 m; a ponta estaria a 18 m"), numbers under `locale`.
std::variant<SoilFromLog, QString> soilFromLog(const PileSite &site, double De, const BlockLevels &block,
                                               const QLocale &locale);

// "Sondagem SP-01": how the window and the report name the log.
QString logTitle(const BoringLog &log);

} // namespace garno7
