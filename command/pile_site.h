#pragma once

// A boring log attached to the pile, and where the pile's head sits in it:
// with one, Nf and Np are no longer typed but taken from the log for the
// pile's length (calc/boring_log.h), by Calcular, Imprimir, Dimensionar and
// both batch modes alike.
//
//   PileSite + De + Hb -> soilFromLog() -> Nf, Np (and the metres they came from)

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
    // without it, Hb (the block's height, so its underside with its top at
    // the mouth), or 0 when Hb is no number.
    std::optional<double> headDepth;

    friend bool operator==(const PileSite &a, const PileSite &b)
    {
        return a.headDepth == b.headDepth && (a.log == b.log || (a.log && b.log && *a.log == *b.log));
    }
};

// Where the head sits: as given, else Hb in m, else 0.
double headDepthOf(const PileSite &site, std::optional<double> Hb);

// What one calculation took from the log.
struct SoilFromLog {
    PileSite site;
    double headDepth = 0;    // m, as used
    bool headFromHb = false; // the default from Hb
    SoilAverages averages;   // Nf and Np, and the metres they are the means of
};

// Nf and Np of the pile of length `De` (cm) from the site's log; or why
// the log cannot give them, one line naming the log ("a sondagem SP-01
// termina a 15 m; a ponta estaria a 18 m"), numbers under `locale`.
std::variant<SoilFromLog, QString> soilFromLog(const PileSite &site, double De, std::optional<double> Hb,
                                               const QLocale &locale);

// "Sondagem SP-01": how the window and the report name the log.
QString logTitle(const BoringLog &log);

} // namespace garno7
