#pragma once

// What the report says of the boring log a pile's Nf and Np came from: the
// log as a table, the rules that read it, Nf and Np worked out with their
// numbers, the plots, and the capacity of the pile's diameter at every
// whole metre of length the log allows. Gathered from the prepared
// calculation; nothing here is laid out.

#include "command/prepared_calculation.h"
#include "report/log_plots.h"
#include "report/method_content.h"
#include "report/rich_text.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace garno7 {

struct LogTableRow {
    QString depth;       // "5"
    QString notation;    // "30/15", as the log writes it
    QString N;           // the N taken: "50"
    QString soil;        // "Argila siltosa"
    QString description; // as the log describes it
    QString use;         // "fuste (0,2 m)", "fuste; Np", "ponta; Np", or empty
};

struct CapacityRow {
    QString length; // m
    QString tip;    // m
    QString Nf, Np;
    QString Pf, Pp, Pa;   // kN
    bool isPile = false;  // the pile calculated
    bool carries = false; // Pa ≥ P
};

struct LogReport {
    QString title;      // "Sondagem SP-01"
    QString waterLevel; // "3,5 m" or "não encontrado"
    QList<LogTableRow> metres;
    QStringList rules;  // how N, Nf and Np are read from the log
    QString placement;  // where the head and the tip sit
    RichText NfWorking; // "Nf = (0,2 × 2 + 3 + 3 + 4 + 15)/4,2 = 6,048 → 6,0"
    RichText NpWorking; // "Np = (4 + 15 + 18)/3 = 12,33 → 12,3"
    QString NpMetres;   // which metres Np is the mean of
    LogPlot plot;
    QString figureCaption;
    QList<CapacityRow> capacity;
    QString capacityNote;                // the first length that carries P, or that none does
    std::optional<MethodReport> methods; // the three methods at the pile's length
};

// The log's part of the report; nothing for a pile without a log.
std::optional<LogReport> logReportOf(const PreparedCalculation &prepared, const QLocale &locale);

// "Nf = …" and "Np = …" as the report works them, for the window's
// tooltips too: one line each.
QString NfWorkingText(const SoilFromLog &soil, const QLocale &locale);
QString NpWorkingText(const SoilFromLog &soil, const QLocale &locale);

} // namespace garno7
