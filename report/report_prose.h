#pragma once

// The report's sentences that hold no arithmetic of the pile: the numeric
// conventions, the table of constants with where each enters, and the
// references, all read from calc/'s tables.

#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace garno7 {

struct ConstantRow {
    QString constant;
    RichText where;
    QString meaning;
};

QStringList conventions(const QLocale &locale);

// Every constant with a meaning to give, with the symbols whose formulas use it.
QList<ConstantRow> constantRows(const QLocale &locale);

// The documents the rules, steps and constants cite, as references; with a
// boring log, also those of the capacity methods compared over it.
QList<RichText> references(bool withBoringLog);

} // namespace garno7
