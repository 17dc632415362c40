#include "batch/report_files.h"

#include "batch/report_folder.h"
#include "command/file_names.h"
#include "command/version.h"
#include "report/calculation_report.h"
#include "report/report_pdf.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPdfWriter>
#include <QThread>

using namespace Qt::StringLiterals;

namespace garno7 {

QString reportBaseName(const Identification &identification, qint64 rowNumber)
{
    const QString name = baseNameFor(identification);
    return name.isEmpty() ? u"linha-%1"_s.arg(rowNumber) : name;
}

ReportFiles::ReportFiles(ReportFolder &folder, const QLocale &locale, const QDateTime &issuedAt)
    : folder_(folder), locale_(locale), issuedAt_(issuedAt)
{
    const int threads = std::max(1, QThread::idealThreadCount());
    pool_.setMaxThreadCount(threads);
    slots_.release(2 * threads);
}

ReportFiles::~ReportFiles()
{
    pool_.waitForDone();
}

QString ReportFiles::uniqueName(const Identification &identification, qint64 rowNumber)
{
    QString name = reportBaseName(identification, rowNumber);
    while (usedNames_.contains(name.toCaseFolded()))
        name += u"-linha-%1"_s.arg(rowNumber);
    usedNames_.insert(name.toCaseFolded());
    return name + u".pdf"_s;
}

void ReportFiles::add(PreparedCalculation calculation, Identification identification, qint64 rowNumber)
{
    const QString name = uniqueName(identification, rowNumber);
    slots_.acquire();
    pool_.start([this, calculation = std::move(calculation), identification = std::move(identification), name] {
        paint(calculation, identification, name);
        slots_.release();
    });
}

void ReportFiles::paint(const PreparedCalculation &calculation, const Identification &identification,
                        const QString &name)
{
    {
        const QMutexLocker lock(&failureLock_);
        if (failure_)
            return;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&pdf);
        setUpReportPdf(writer, identification);
        pages = paintCalculationReport(writer, calculation, identification, locale_, issuedAt_);
    }
    std::optional<QString> failure;
    if (pages == 0)
        failure = u"não foi possível desenhar a memória de cálculo %1"_s.arg(name);
    else
        failure = folder_.stage(name, pdf.data());

    if (!failure) {
        ++written_;
        return;
    }
    const QMutexLocker lock(&failureLock_);
    if (!failure_)
        failure_ = failure;
}

std::optional<QString> ReportFiles::finish()
{
    pool_.waitForDone();
    const QMutexLocker lock(&failureLock_);
    return failure_;
}

} // namespace garno7
