#pragma once

// The Sondagem dialog's table of the three capacity methods at the pile's
// length, one row a method: the shaft's, the tip's, the ultimate and the
// allowable loads in kN, as the report's section 4.4 prints them (the rows
// of report/method_content.h, nothing worked out here). The method "Pa ≥ P"
// adopts is marked in words and bold, the criterion that adopts it named
// under the table, and a method not worked out for the pile says why
// across its row instead of figures.

#include "calc/capacity_criterion.h"
#include "report/method_content.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

namespace garno7 {

class MethodTable final : public QWidget {
    Q_OBJECT

public:
    explicit MethodTable(QWidget *parent = nullptr);

    // The methods for the pile; `P` marks the allowable loads that carry it.
    void showMethods(const MethodReport &report, std::optional<double> P);
    // No pile to work the methods for: each row says `why`, and the
    // criterion is named.
    void showNone(const QString &why, CapacityCriterion criterion);

    QTableWidget *table() const { return table_; }
    // The line under the table: the method adopted and the criterion.
    QString adoption() const;

    // The word the adopted method's name is marked with.
    static QString adoptedMark();

private:
    void fitHeight();

    QTableWidget *table_ = nullptr;
    QLabel *adoption_ = nullptr;
};

} // namespace garno7
