#pragma once

// The window's client area: the captions, a field for each quantity and
// the pile drawing, placed on the grid of form_layout.h. The fields keep
// their places at every size; the drawing shrinks into the room left of it
// on a small screen. Each field shows what it holds at a glance: inputs are
// white and editable; fixed parameters and results read-only on the
// window's grey; a result that fails a check is red, and results of data
// changed since they were calculated are greyed.

#include "calc/quantities.h"

#include <QLocale>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <array>

class QLineEdit;

namespace garno7 {

struct FormCell;

// A field whose value comes from elsewhere holds its tint in this property
// (a QColor); the looks keep it as its base.
inline constexpr char kSourceBaseProperty[] = "sourceBase";

class FormView final : public QWidget {
    Q_OBJECT

public:
    FormView(const QLocale &locale, QWidget *parent);

    QLineEdit *field(Quantity quantity) const { return fields_[indexOf(quantity)]; }
    // The first field in Tab order, where the focus starts.
    QLineEdit *firstInput() const;

    // Every field in its plain look: blue text, each read-only field on the
    // window's grey, tooltips describing the quantity.
    void showPlain();
    // Fresh results: the fields of each failed check red, with the check's
    // figures in their tooltip (`failures`, by field); a field of `notes`
    // says its note in its tooltip too, after any failure.
    void showCurrent(const QMap<Quantity, QStringList> &failures, const QMap<Quantity, QString> &notes = {});
    // Results of data changed since: every result greyed at once, saying so
    // in its tooltip.
    void showStale();

    // The natural size the grid was drawn for, and the least that shows
    // every field (the drawing then left out).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Look { Plain, Failed, Stale };
    QLineEdit *addField(const FormCell &cell);
    void setLook(Quantity quantity, Look look, const QString &note = {});

    QLocale locale_;
    std::array<QLineEdit *, kFieldCount> fields_{};
    QWidget *captions_ = nullptr;
    QWidget *picture_ = nullptr;
};

} // namespace garno7
