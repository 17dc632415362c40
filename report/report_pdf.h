#pragma once

#include "command/identification.h"
#include "command/modRun.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>

namespace garno7 {

inline constexpr QStringView kReportTitle = u"Memória de cálculo — GARNO7";

// The calculation report as the bytes of an A4 PDF, made in memory so that
// the file is written in one step; empty when it could not be painted.
QByteArray calculationReportPdf(const PreparedCalculation &prepared, const Identification &identification,
                                const QLocale &locale, const QDateTime &issuedAt);

} // namespace garno7
