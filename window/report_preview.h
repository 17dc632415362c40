#pragma once

#include "command/identification.h"
#include "command/modRun.h"

class QWidget;

namespace garno7 {

// Imprimir: opens a print preview of the calculation report of `prepared`,
// modal to `parent`, from which the user prints or saves a PDF.
void showReportPreview(QWidget *parent, const PreparedCalculation &prepared, const Identification &identification,
                       const QLocale &locale);

} // namespace garno7
