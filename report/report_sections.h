#pragma once

// The report's sections, in order, written with a ReportWriter from what
// report_content gathered.

#include "command/identification.h"
#include "report/report_content.h"
#include "report/report_writer.h"

#include <QDateTime>
#include <QSizeF>

namespace garno7 {

void writeReport(ReportWriter &out, const ReportContent &content, const Identification &identification,
                 const QDateTime &issuedAt, QSizeF figureSize);

} // namespace garno7
