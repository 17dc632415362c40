#include "window/report_preview.h"

#include "report/calculation_report.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace garno7 {

void showReportPreview(QWidget *parent, const PreparedCalculation &prepared, const Identification &identification,
                       const QLocale &locale)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(u"Memória de cálculo — GARNO7"_s);

    // Taken once, so every repaint of the preview and the print itself show
    // the same time of issue.
    const QDateTime issuedAt = QDateTime::currentDateTime();

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"Memória de cálculo — GARNO7"_s);
    // Qt's default size shows a page too small to read.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 0.85);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        paintCalculationReport(*target, prepared, identification, locale, issuedAt);
    });
    dialog.exec();
}

} // namespace garno7
