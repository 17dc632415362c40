#pragma once

// The figures a calculation report prints and the arithmetic that links
// them, so that a reader with a pocket calculator can redo every step.
//
// A figure is printed with one set of digits wherever it appears. Data and
// constants print every digit they have. A calculated figure prints four
// significant digits (never fewer than its whole digits) unless it enters
// a step whose result, recomputed from the printed operands, would not come
// out as printed to its last digit, or would come out exactly halfway
// between two printed results (a reader who rounds halves another way would
// read another digit), or a comparison whose printed sides would not show
// the verdict: then settle() gives it more digits, up to the seventeen that
// read back as the double itself. An operand takes the digit where one can;
// where none can (data and constants print every digit), the result does.

#include "report/report_numbers.h"
#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

namespace garno7 {

using FigureId = int;

class FigureTable;

// An arithmetic expression over figures and constants, written and
// evaluated the same way: the text a reader sees is the tree evaluated.
class Expression {
public:
    static Expression constant(double value); // printed with all its digits
    static Expression figure(FigureId id);
    static Expression pi();

    friend Expression operator+(const Expression &left, const Expression &right);
    friend Expression operator-(const Expression &left, const Expression &right);
    friend Expression operator*(const Expression &left, const Expression &right);
    friend Expression operator/(const Expression &left, const Expression &right);

    Expression squared() const;                            // x²
    Expression toTwoThirds() const;                        // x^(2/3)
    Expression nearestInteger() const;                     // inteiro(x): halves to the even neighbour
    Expression sine() const;                               // sen(x), x in radians
    Expression maximumWith(const Expression &other) const; // máx(x; y)
    Expression minimumWith(const Expression &other) const; // mín(x; y)
    Expression absolute() const;                           // |x|
    Expression ceiling() const;                            // ⌈x⌉: the least whole number not below x
    Expression floorOf() const;                            // ⌊x⌋: the greatest whole number not above x

    struct Node; // opaque outside report/expression_node.h

private:
    friend class FigureTable;
    explicit Expression(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

enum class ShownRelation { Less, LessOrEqual, Greater, GreaterOrEqual };

// "<", "≤", ">", "≥".
QString relationText(ShownRelation relation);

class FigureTable {
public:
    explicit FigureTable(const QLocale &locale) : locale_(locale) {}

    // A typed value or a fixed parameter: every digit.
    FigureId exact(const QString &symbol, double value, const QString &unit = {});
    // A calculated value: digits chosen by settle().
    FigureId calculated(const QString &symbol, double value, const QString &unit = {});
    // The same value under another name, printed with the same digits: As is
    // whichever of As,calc and As,mín prevails.
    FigureId alias(const QString &symbol, FigureId of);

    // `result` is `expression` of other figures: recomputed from their
    // printed digits it must give the printed result.
    void equation(FigureId result, const Expression &expression);
    // The printed sides must stand in `relation`.
    void comparison(FigureId left, ShownRelation relation, FigureId right);

    // Gives the calculated figures their digits. Call once every figure,
    // equation and comparison is known, before anything is printed.
    void settle();

    double value(FigureId id) const { return figures_[resolved(id)].value; }
    QString unit(FigureId id) const { return figures_[resolved(id)].unit; }
    PrintedNumber printed(FigureId id) const;
    RichText number(FigureId id) const;         // "259,4"
    RichText numberWithUnit(FigureId id) const; // "259,4 kN", a no-break space between
    RichText symbol(FigureId id) const;         // P<sub>a</sub>
    RichText named(FigureId id) const;          // "Pa = 259,4 kN"

    RichText symbols(const Expression &expression) const; // "3,1416 × Be × De"
    RichText numbers(const Expression &expression) const; // "3,1416 × 40 × 1.000"
    double evaluate(const Expression &expression) const;  // with the full values

    QString constantText(double value) const;
    const QLocale &locale() const { return locale_; }

private:
    struct Figure {
        QString symbol;
        double value = 0;
        QString unit;
        bool exact = false;
        int significant = 4;
        FigureId aliasOf = -1;
    };
    struct Equation {
        FigureId result;
        Expression expression;
    };
    struct Comparison {
        FigureId left;
        ShownRelation relation;
        FigureId right;
    };

    enum class Mode { Symbols, Numbers };
    RichText render(const Expression::Node &node, Mode mode) const;
    FigureId resolved(FigureId id) const { return figures_[id].aliasOf >= 0 ? figures_[id].aliasOf : id; }
    // With the printed values, but `fullValue` (when not -1) at its full value.
    double evaluate(const Expression::Node &node, bool printedValues, FigureId fullValue = -1) const;
    // Digits after the point a figure stands for: its printed ones, and for a
    // calculated figure the significant zeros its printing dropped.
    int decimalsMeant(FigureId id) const;
    bool holds(const Equation &equation) const;
    bool holds(const Comparison &comparison) const;
    bool canAddDigit(FigureId id) const;
    void addDigitTo(FigureId id);
    void collectFigures(const Expression::Node &node, QList<FigureId> &ids) const;

    QLocale locale_;
    QList<Figure> figures_;
    QList<Equation> equations_;
    QList<Comparison> comparisons_;
};

} // namespace garno7
