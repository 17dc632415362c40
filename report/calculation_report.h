#pragma once

// The calculation report (memória de cálculo) of Imprimir: identification,
// data, the drawing, every step of the calculation with its numbers, the
// results, the checks and the references, on A4 pages with a header and
// "Página N de M". Painted on any paged device: a printer, a PDF writer.

#include "command/identification.h"
#include "command/modRun.h"

#include <QDateTime>
#include <QLocale>

class QPagedPaintDevice;

namespace garno7 {

// Lays the whole report out first, then paints it page by page on `device`,
// which the caller has set to A4. `issuedAt` is printed as the date and time
// of issue. Gives the number of pages painted, 0 when the device could not be
// painted on.
int paintCalculationReport(QPagedPaintDevice &device, const PreparedCalculation &prepared,
                           const Identification &identification, const QLocale &locale, const QDateTime &issuedAt);

} // namespace garno7
