#pragma once

// The figures of one pile's report: each quantity the report prints,
// registered once with the digits FigureTable settles, and the formulas of
// calc/ turned into expressions over them. Texts that hold numbers are built
// as Deferred pieces while the arithmetic is registered and rendered once
// the digits are settled.

#include "calc/formula.h"
#include "command/prepared_calculation.h"
#include "report/worked_figures.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace garno7 {

// A text whose numbers are known only once the figures are settled.
class Deferred {
public:
    using Piece = std::function<RichText(const FigureTable &)>;

    Deferred &operator<<(const QString &text);
    Deferred &operator<<(const RichText &rich);
    Deferred &operator<<(Piece piece);
    Deferred &operator<<(const Deferred &other);

    RichText render(const FigureTable &figures) const;

private:
    QList<Piece> pieces_;
};

Deferred::Piece symbolOf(FigureId id);   // "Pa"
Deferred::Piece valueOf(FigureId id);    // "259,4 kN"
Deferred::Piece resultOf(FigureId id);   // "259,4 kN" in bold
Deferred::Piece namedOf(FigureId id);    // "Pa = 259,4 kN"
Deferred::Piece symbolsOf(Expression e); // "(Pf + Pp) / 2"
Deferred::Piece numbersOf(Expression e); // "(424,6 + 94,25) / 2"

// The decimal commas of a text written in Portuguese ("0,4 % Ap") in the
// reader's decimal separator.
QString withLocaleDecimals(const QString &text, const QLocale &locale);

// A quantity's unit as the report writes it: the SPT's N in golpes/30 cm,
// as Brazilian boring logs give it, where the window's short caption says
// bpf.
QString reportUnitOf(Quantity quantity);

class PileFigures {
public:
    PileFigures(const PreparedCalculation &prepared, const QLocale &locale);

    FigureTable &table() { return table_; }
    const FigureTable &table() const { return table_; }
    const QuantityValues &values() const { return values_; }
    // Gives `quantity` a value before it is first printed: a figure of the
    // material summary, or Deb taken as 0 there.
    void setValue(Quantity quantity, double value) { values_[indexOf(quantity)] = value; }
    // Forgets the figure of `quantity`, so that its next use registers it again.
    void forget(Quantity quantity) { ids_[indexOf(quantity)] = -1; }
    // Prints `quantity` with every digit, as data: a nominal mass per metre.
    void treatAsExact(Quantity quantity) { exact_[indexOf(quantity)] = true; }
    const PreparedCalculation &prepared() const { return prepared_; }
    const QLocale &locale() const { return table_.locale(); }

    // The figure of `quantity`, registered at first use: typed data, fixed
    // parameters and whole-number results print every digit, calculated
    // values the digits settle() gives. Nothing for a quantity without a
    // value (Hb not given).
    std::optional<FigureId> find(Quantity quantity);
    FigureId of(Quantity quantity);

    // The formula over the figures of its quantities; constants print every
    // digit. A figure that is the larger of two (As) prints with that one's
    // digits: register it with alias() before it is used.
    Expression expression(const Formula &formula);

    // `quantity` is whichever of two figures prevails, printed with its digits.
    FigureId alias(Quantity quantity, Quantity of);
    // `quantity` is the figure of `as` itself, printed with its symbol.
    void sameAs(Quantity quantity, Quantity as) { ids_[indexOf(quantity)] = of(as); }

    // "result = formula = numbers = value", registering the equation.
    Deferred derivation(Quantity result, const Formula &formula, bool symbolsToo = true);

    // A constant as the report prints it: every digit, in the locale.
    QString constantText(double value) const { return table_.constantText(value); }

private:
    const PreparedCalculation &prepared_;
    QuantityValues values_;
    FigureTable table_;
    std::array<FigureId, kQuantityCount> ids_;
    std::array<bool, kQuantityCount> exact_{};
};

} // namespace garno7
