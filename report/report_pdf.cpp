#include "report/report_pdf.h"

#include "command/version.h"
#include "report/calculation_report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace garno7 {

QByteArray calculationReportPdf(const PreparedCalculation &prepared, const Identification &identification,
                                const QLocale &locale, const QDateTime &issuedAt)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        // The writer finishes the PDF when it is destroyed.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setTitle(kReportTitle.toString());
        writer.setCreator(u"GARNO7 %1"_s.arg(QStringLiteral(GARNO7_VERSION)));
        pages = paintCalculationReport(writer, prepared, identification, locale, issuedAt);
    }
    return pages > 0 ? bytes : QByteArray();
}

} // namespace garno7
