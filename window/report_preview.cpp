#include "window/report_preview.h"

#include "report/calculation_report.h"
#include "report/report_pdf.h"

#include <QAction>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

// QPrintPreviewDialog's tool buttons take no focus and its Print action has
// no shortcut, so neither can be reached from the keyboard; its tool bar ends
// with Page setup and Print, neither of them named.
void makeToolBarKeyboardUsable(QPrintPreviewDialog &dialog, const std::function<void()> &exportPdf)
{
    auto *toolBar = dialog.findChild<QToolBar *>();
    if (!toolBar)
        return;
    const QList<QAction *> actions = toolBar->actions();
    if (actions.size() >= 2) {
        QAction *print = actions.constLast();
        print->setObjectName(u"printAction"_s);
        print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        print->setToolTip(u"Imprimir (Ctrl+P)"_s);
        actions.at(actions.size() - 2)->setObjectName(u"pageSetupAction"_s);
    }

    toolBar->addSeparator();
    QAction *exportAction =
        toolBar->addAction(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton), u"Exportar PDF…"_s);
    exportAction->setObjectName(u"exportPdfAction"_s);
    exportAction->setToolTip(u"Grava a memória de cálculo num arquivo PDF, sem passar pela impressora"_s);
    QObject::connect(exportAction, &QAction::triggered, &dialog, exportPdf);
    if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(exportAction)))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    for (QToolButton *button : toolBar->findChildren<QToolButton *>())
        button->setFocusPolicy(Qt::TabFocus);
}

} // namespace

void showReportPreview(QWidget *parent, const PreparedCalculation &prepared, const Identification &identification,
                       const QLocale &locale, const QDateTime &issuedAt, const std::function<void()> &exportPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(reportTitle(identification));

    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(reportTitle(identification));
    // Qt's default size shows a page too small to read.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 0.85);
    makeToolBarKeyboardUsable(dialog, exportPdf);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter *target) {
        paintCalculationReport(*target, prepared, identification, locale, issuedAt);
    });
    dialog.exec();
}

} // namespace garno7
