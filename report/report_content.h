#pragma once

// What the calculation report says, apart from how it is laid out: the data,
// the drawing's labels, every step of the calculation with its numbers, the
// results, the design checks with their arithmetic, the verdict, the
// material summary, the constants and the references. Everything is read
// from calc/'s tables and the prepared calculation; nothing is worked out
// here but the digits each number is printed with (FigureTable).

#include "calc/design_checks.h"
#include "command/prepared_calculation.h"
#include "report/log_content.h"
#include "report/material_section.h"
#include "report/pile_figure.h"
#include "report/report_prose.h"
#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace garno7 {

struct DataRow {
    RichText symbol;
    QString description;
    QString unit;  // empty for none
    QString value; // as typed (inputs) or the parameter's value; empty when blank
};

struct ReportStep {
    int number = 0;
    QString title;
    RichText formula;        // in symbols: "Af = 3,1416 × Be × De"
    QList<RichText> working; // the numbers: "Af = 3,1416 × 40 × 1.000 = 125.664 cm²"
};

struct ResultRow {
    RichText symbol;
    QString description;
    RichText value; // the digits of the steps
    QString unit;
    int step = 0; // the step that gives it
};

struct CheckRow {
    CheckId id = CheckId::AllowableLoad;
    CheckGroup group = CheckGroup::Capacity;
    CheckStatus status = CheckStatus::NotChecked;
    RichText rule; // as asked: "Pa ≥ P"
    QString description;
    QList<RichText> working; // how each side is made, then the comparison
    QString source;          // "ABNT NBR 6118:2023, 18.4.3 (item não confirmado)"
    QString shortSource;     // "ABNT NBR 6118:2023, 18.4.3 *", for the summary table
    QString statusText;      // "atende", "não atende", "não informado", "não se aplica"
};

// The verdict as the window and the spreadsheet word it.
struct VerdictLines {
    QString headline;   // "não atende"
    QStringList items;  // "Pa ≥ P não atendida: 259,4 kN < 500 kN", …
    bool fails = false; // a check failed: the report is marked and left unsigned
};

struct ReportContent {
    QList<DataRow> inputs;
    QList<DataRow> fixedParameters;
    PileDrawing drawing;
    QStringList conventions;
    std::optional<LogReport> boringLog;  // the log Nf and Np came from, when one did
    QList<ReportStep> geotechnicalSteps; // 1 to 8
    QList<ReportStep> structuralSteps;   // 9 to 28
    QStringList structuralNotes;         // the method's concrete beside the pile type's, the criteria
    QList<ResultRow> results;
    QList<CheckRow> checks; // in CheckId order
    VerdictLines verdict;
    MaterialSummary materials;
    QList<ConstantRow> constants;
    QList<RichText> references;
};

// The number of the report's section of checks; the materials, constants and
// references follow it.
inline constexpr int kChecksSectionNumber = 7;

QString groupTitle(CheckGroup group);

ReportContent reportContent(const PreparedCalculation &prepared, const QLocale &locale);

} // namespace garno7
