#include "window/report_preview.h"

namespace garno7 {

void showReportPreview(QWidget *parent, const PreparedCalculation &prepared, const QLocale &locale)
{
    Q_UNUSED(parent);
    Q_UNUSED(prepared);
    Q_UNUSED(locale);
}

} // namespace garno7
