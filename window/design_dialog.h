#pragma once

// Dimensionar: the loads of the window searched over editable candidate
// lists, one row per pile diameter, the least concrete first and selected;
// Aplicar hands the chosen pile back to the window.

#include "calc/design_search.h"

#include <QDialog>
#include <QLocale>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace garno7 {

class DesignDialog final : public QDialog {
    Q_OBJECT

public:
    DesignDialog(const SearchLoads &loads, const QLocale &locale, QWidget *parent = nullptr);

    // The pile of the row applied: loads with the proposed Be, De, øl and øt.
    // Set once the dialog is accepted.
    const std::optional<PileInputs> &chosen() const { return chosen_; }

private:
    QLineEdit *addListField(const QString &objectName, const QString &name, const QString &text);
    void search();
    void showOutcomes();
    void showProblem(const QString &problem);
    void updateApply();
    void apply();

    SearchLoads loads_;
    QLocale locale_;
    QLineEdit *diameters_ = nullptr;
    QLineEdit *bars_ = nullptr;
    QLineEdit *stirrups_ = nullptr;
    QLineEdit *lengthStep_ = nullptr;
    QLineEdit *maximumLength_ = nullptr;
    QLabel *status_ = nullptr;
    QTableWidget *table_ = nullptr;
    QPushButton *apply_ = nullptr;
    std::vector<DiameterOutcome> outcomes_;
    std::optional<PileInputs> chosen_;
};

} // namespace garno7
