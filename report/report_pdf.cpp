#include "report/report_pdf.h"

#include "command/version.h"
#include "report/calculation_report.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace garno7 {

QString reportTitle(const Identification &identification)
{
    QString title = u"Memória de cálculo"_s;
    if (const QString estaca = identification.estaca.simplified(); !estaca.isEmpty())
        title += u" — estaca "_s + estaca;
    if (const QString obra = identification.obra.simplified(); !obra.isEmpty())
        title += u" — "_s + obra;
    return title;
}

void setUpReportPdf(QPdfWriter &writer, const Identification &identification)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(reportTitle(identification));
    writer.setCreator(u"GARNO7 %1"_s.arg(QStringLiteral(GARNO7_VERSION)));
}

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
        setUpReportPdf(writer, identification);
        pages = paintCalculationReport(writer, prepared, identification, locale, issuedAt);
    }
    return pages > 0 ? bytes : QByteArray();
}

} // namespace garno7
