#pragma once

#include "command/identification.h"
#include "command/modRun.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

class QPdfWriter;

namespace garno7 {

// The report's one title, in the PDF's properties and the print preview's
// window, from the window and the schedule alike: "Memória de cálculo —
// estaca E12 — Edifício Aurora", the parts not given left out.
QString reportTitle(const Identification &identification);

// A PDF writer set up as every report is written: A4 portrait, the page's
// margins the report's own, its title and creator.
void setUpReportPdf(QPdfWriter &writer, const Identification &identification);

// The calculation report as the bytes of an A4 PDF, made in memory so that
// the file is written in one step; empty when it could not be painted.
QByteArray calculationReportPdf(const PreparedCalculation &prepared, const Identification &identification,
                                const QLocale &locale, const QDateTime &issuedAt);

} // namespace garno7
