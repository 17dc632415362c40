#pragma once

// The right side of Calcular > Sondagem…: what the log being edited gives
// the pile the window describes. Top, the log's profile and the capacity
// curves of the three methods (report/log_plots.h, the report's own paint
// code) and, under them, the three methods at the pile's length
// (window/method_table.h); below, Skempton's Pf, Pp and Pa at every whole
// metre of length. Everything is worked out by calc/ and formatted by
// report/ or command/; this panel lays it out.

#include "calc/capacity_criterion.h"
#include "command/pile_site.h"

#include <QLocale>
#include <QSplitter>

#include <optional>

class QTableWidget;

namespace garno7 {

class LogPlotView;
class MethodTable;

// The pile of the window, as its fields read: each figure absent when its
// field holds no number.
struct WindowPile {
    std::optional<double> Be; // cm
    std::optional<double> De; // cm
    std::optional<double> P;  // kN
    BlockLevels block;        // Hb and Det, cm: where the head sits when the log does not say
    CapacityCriterion criterion = kDefaultCapacityCriterion;
};

class LogCapacityPanel final : public QSplitter {
    Q_OBJECT

public:
    explicit LogCapacityPanel(const QLocale &locale, QWidget *parent = nullptr);

    // No sound log yet: nothing drawn, `why` said in the plots' place.
    void showNoLog(const QString &why);
    // The site's log, with the window's pile placed on it.
    void showSite(const PileSite &site, const WindowPile &pile);

    // The two tables, in Tab order.
    QTableWidget *methodsTable() const;
    QTableWidget *metresTable() const { return metres_; }

private:
    void showMetres(const PileSite &site, const WindowPile &pile);

    QLocale locale_;
    LogPlotView *plots_ = nullptr;
    MethodTable *methods_ = nullptr;
    QTableWidget *metres_ = nullptr;
};

} // namespace garno7
