#pragma once

// What the calculation report says, apart from how it is laid out: the steps
// of the calculation with their numbers substituted, and the checks.

#include "command/modRun.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace garno7 {

struct ReportStep {
    int number = 0;
    QString title;
    QString formula;      // in symbols
    QString substitution; // the same with this calculation's numbers
    QString result;       // symbol = value unit
};

enum class CheckVerdict { Meets, Fails, NotChecked };

struct ReportCheck {
    QString requirement; // what is asked, e.g. "Pa ≥ P"
    QString comparison;  // the numbers compared
    CheckVerdict verdict = CheckVerdict::NotChecked;
    QString verdictText; // "atende", "não atende" or why it was not checked
};

// Steps 1 to 8: ultimate and service loads by Skempton's method.
QList<ReportStep> geotechnicalSteps(const PreparedCalculation &prepared, const QLocale &locale);

// Steps 9 to 28: the reinforced-concrete design of the pile section.
QList<ReportStep> structuralSteps(const PreparedCalculation &prepared, const QLocale &locale);

// The two checks the help box leaves to the user: Pa ≥ P and Hb ≥ Deb + lb + cob.
QList<ReportCheck> designChecks(const PreparedCalculation &prepared, const QLocale &locale);

// NBR 6118 detailing limits that the simplified design does not enforce;
// they only warn, they never change a result.
QList<ReportCheck> detailingChecks(const PreparedCalculation &prepared, const QLocale &locale);

} // namespace garno7
