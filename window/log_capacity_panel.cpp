#include "window/log_capacity_panel.h"

#include "calc/capacity_profile.h"
#include "calc/method_comparison.h"
#include "command/numbers.h"
#include "report/method_content.h"
#include "window/log_plot_view.h"
#include "window/method_table.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace garno7 {
namespace {

enum MetreColumn { LengthColumn, TipColumn, NfColumn, NpColumn, PfColumn, PpColumn, PaColumn, MetreColumns };

QTableWidgetItem *readOnlyCell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

LogCapacityPanel::LogCapacityPanel(const QLocale &locale, QWidget *parent)
    : QSplitter(Qt::Vertical, parent), locale_(locale)
{
    setObjectName(u"splitCapacity"_s);

    // The plots, and the methods at the pile's length under them.
    plots_ = new LogPlotView(locale_, this);
    plots_->setObjectName(u"picLogPlots"_s);
    methods_ = new MethodTable(this);
    auto *methodsLabel = new QLabel(u"Capacidade da estaca pelos &três métodos:"_s, this);
    methodsLabel->setBuddy(methods_->table());
    auto *top = new QWidget(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(plots_, 1);
    topLayout->addWidget(methodsLabel);
    topLayout->addWidget(methods_);

    // Skempton's capacity at every metre of length.
    metres_ = new QTableWidget(0, MetreColumns, this);
    metres_->setObjectName(u"tblCapacity"_s);
    metres_->setAccessibleName(u"Capacidade de Skempton ao longo da profundidade"_s);
    metres_->setHorizontalHeaderLabels(
        {u"De (m)"_s, u"Ponta (m)"_s, u"Nf"_s, u"Np"_s, u"Pf (kN)"_s, u"Pp (kN)"_s, u"Pa (kN)"_s});
    metres_->verticalHeader()->hide();
    // Stretched to the panel, but never narrower than a heading: on a small
    // screen the table scrolls sideways instead of cutting "Ponta (m)".
    QHeaderView *metresHeader = metres_->horizontalHeader();
    metresHeader->setSectionResizeMode(QHeaderView::Stretch);
    int widestHeading = 0;
    for (int column = 0; column < MetreColumns; ++column)
        widestHeading =
            std::max(widestHeading,
                     metresHeader->fontMetrics().horizontalAdvance(metres_->horizontalHeaderItem(column)->text()));
    metresHeader->setMinimumSectionSize(widestHeading +
                                        2 * metresHeader->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2);
    metres_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    metres_->setTabKeyNavigation(false);
    auto *metresLabel = new QLabel(u"Pf, Pp e Pa de &Skempton a cada metro de comprimento:"_s, this);
    metresLabel->setBuddy(metres_);
    auto *bottom = new QWidget(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(metresLabel);
    bottomLayout->addWidget(metres_, 1);

    addWidget(top);
    addWidget(bottom);
    setStretchFactor(0, 3);
    setStretchFactor(1, 1);
    setChildrenCollapsible(false);
}

QTableWidget *LogCapacityPanel::methodsTable() const
{
    return methods_->table();
}

void LogCapacityPanel::showNoLog(const QString &why)
{
    plots_->setPlot(std::nullopt, why);
    methods_->showNone(u"sem sondagem completa"_s, kDefaultCapacityCriterion);
    metres_->setRowCount(0);
}

void LogCapacityPanel::showSite(const PileSite &site, const WindowPile &pile)
{
    const BoringLog &log = *site.log;
    if (const std::optional<QString> problem = blockAboveGroundProblem(site, pile.block, locale_)) {
        showNoLog(*problem);
        return;
    }
    const double head = headDepthOf(site, pile.block);
    LogPlot plot;
    plot.log = log;
    plot.criterion = pile.criterion;
    if (pile.P && *pile.P > 0)
        plot.P = pile.P;
    const bool diameter = pile.Be && *pile.Be > 0 && std::isfinite(*pile.Be);
    const bool length = pile.De && *pile.De > 0 && std::isfinite(*pile.De);
    if (diameter) {
        plot.curve = methodsAlongDepth(log, head, *pile.Be);
        plot.curveDiameter = *pile.Be;
    }
    if (!diameter || !length) {
        methods_->showNone(diameter ? u"digite De na janela"_s : u"digite Be na janela"_s, pile.criterion);
    } else {
        const MethodReport methods = methodReportOf(site, *pile.Be, *pile.De, pile.block, pile.criterion, locale_);
        methods_->showMethods(methods, plot.P);
        // The pile drawn and its point on the curves where it lies in the log.
        if (const auto soil = soilFromLog(site, *pile.De, pile.block, locale_);
            const auto *fromLog = std::get_if<SoilFromLog>(&soil)) {
            plot.pile = PlottedPile{fromLog->headDepth, fromLog->averages.tip, *pile.Be / 100};
            plot.atPile = CapacityPoint{fromLog->averages.tip, *pile.De / 100, methods.capacities};
        }
    }
    plots_->setPlot(plot);
    showMetres(site, pile);
}

void LogCapacityPanel::showMetres(const PileSite &site, const WindowPile &pile)
{
    metres_->setRowCount(0);
    if (!pile.Be || !(*pile.Be > 0) || !std::isfinite(*pile.Be))
        return;
    const std::vector<CapacityAtLength> rows = capacityByMetre(*site.log, headDepthOf(site, pile.block), *pile.Be);
    metres_->setRowCount(static_cast<int>(rows.size()));
    QFont bold = metres_->font();
    bold.setBold(true);
    for (int row = 0; row < metres_->rowCount(); ++row) {
        const CapacityAtLength &line = rows[static_cast<std::size_t>(row)];
        const auto shown = [&](double value, int decimals) { return formatDecimals(value, decimals, locale_); };
        const QString cells[MetreColumns] = {formatNumber(line.length, DisplayFormat::Shortest, locale_),
                                             formatNumber(line.tip, DisplayFormat::Shortest, locale_),
                                             formatNumber(line.Nf, DisplayFormat::Shortest, locale_),
                                             formatNumber(line.Np, DisplayFormat::Shortest, locale_),
                                             shown(line.capacity.Pf, 1),
                                             shown(line.capacity.Pp, 1),
                                             shown(line.capacity.Pa, 1)};
        const bool isPile = pile.De && std::fabs(line.length - *pile.De / 100) <= kDepthTolerance;
        for (int column = 0; column < MetreColumns; ++column) {
            QTableWidgetItem *item = readOnlyCell(cells[column]);
            if (isPile)
                item->setFont(bold);
            if (column == PaColumn && pile.P && line.capacity.Pa >= *pile.P)
                item->setForeground(QColor(0, 110, 0));
            metres_->setItem(row, column, item);
        }
    }
}

} // namespace garno7
