#pragma once

// A pile schedule: a spreadsheet with one pile a row, worked row by row as
// the window works its fields.
//
//   header     -> ScheduleColumns::fromHeader()  which column holds what
//   each row   -> calculateRow()                 --lote: prepareCalculation
//                                                 of the pile typed, as Calcular
//              -> designRow() (design_schedule.h) --dimensionar: the search's
//                                                 best pile, typed in and
//                                                 calculated, as Aplicar
//              -> appendRow()                    the row's columns, the
//                                                 mode's own columns,
//                                                 verificacao, erro
//
// Column names come from the quantity table (an input's column or symbol,
// any case) and the identification fields; every other column is carried
// through as it came. A row naming a boring log (batch/schedule_logs.h)
// takes Nf and Np from it, and they are written in its Nf and Np columns.
// With a column of boring logs, each row also gets Pa by Décourt-Quaresma
// and Aoki-Velloso, the Pa "Pa ≥ P" took and its method (kCapacityColumns;
// blank for a row without a log).
// Columns named as the output's own (Af … lb, verificacao, erro, Pa_dq …
// metodo_adotado; for
// --dimensionar also Be, De, ol, ot and the proposal's figures, custo …
// sigma_m) are dropped and written anew, so a schedule worked again gives
// the same file.

#include "batch/row_settings.h"
#include "calc/quantities.h"
#include "command/csv_reader.h"
#include "command/field_store.h"
#include "command/identification.h"
#include "command/modRun.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace garno7 {

// How numbers and fields are written: ';' with a decimal comma, as a
// Brazilian spreadsheet writes them, or ',' with a decimal point.
struct CsvConvention {
    char separator = ';';
    QLocale locale;
};

CsvConvention conventionForSeparator(char separator);
// "pt_BR" or "en_US"; nothing for any other name.
std::optional<CsvConvention> conventionNamed(const QString &name);

inline constexpr QStringView kVerificationColumn = u"verificacao";
inline constexpr QStringView kErrorColumn = u"erro";

// What a schedule does with each row.
enum class ScheduleMode {
    Calculate, // --lote: the pile typed in the row, its fourteen results
    Design,    // --dimensionar: Be, De, øl and øt proposed for the row's loads
};

// The inputs --dimensionar chooses, and so writes instead of reading.
inline constexpr std::array kProposedInputs{Quantity::Be, Quantity::De, Quantity::Fil, Quantity::Fit};
// What --dimensionar writes of the proposed pile, in this order, before its
// materials: the proposal, then the results the foundation drawing needs.
inline constexpr std::array kDesignColumns{Quantity::Be, Quantity::De, Quantity::Fil, Quantity::Fit, Quantity::Nl,
                                           Quantity::sl, Quantity::st, Quantity::Nt,  Quantity::lb,  Quantity::Pa};

// The capacity methods' columns of a schedule with boring logs, in order:
// Pa_dq, Pa_av (the methods' allowable loads, kN), Pa_adotado (the one
// "Pa ≥ P" took, kN) and metodo_adotado (its key: sk, dq or av).
QStringList capacityColumnNames();

class ScheduleColumns {
public:
    // The reason, in Portuguese and naming the columns, when a column the
    // mode reads is missing or one quantity has two columns.
    static std::variant<ScheduleColumns, QString> fromHeader(const CsvRecord &header,
                                                             ScheduleMode mode = ScheduleMode::Calculate);

    ScheduleMode mode() const { return mode_; }

    // Index of the column holding `quantity`, or -1.
    qsizetype columnOf(Quantity quantity) const { return inputs_[indexOf(quantity)]; }
    // The input's columns that go to the output, in their order.
    const std::vector<qsizetype> &carried() const { return carried_; }
    qsizetype width() const { return width_; }
    bool hasIdentification() const;
    Identification identificationOf(const CsvRecord &record) const;
    // The criteria, prices and limits columns (row_settings.h); carried through as typed.
    const SettingColumns &settings() const { return settings_; }

    // The column naming each row's boring log (the identification's
    // `sondagem`) and the one giving the pile head's depth in it, or -1.
    qsizetype logColumn() const;
    qsizetype headColumn() const { return headColumn_; }
    // Nf and Np, taken from the rows' logs, are written where the schedule
    // has a log column; a schedule without their columns gets them among
    // the mode's own.
    bool writesOwn(Quantity quantity) const;
    // Whether the rows get the capacity methods' columns: with a log column.
    bool writesCapacity() const { return logColumn() >= 0; }

private:
    ScheduleMode mode_ = ScheduleMode::Calculate;
    qsizetype headColumn_ = -1;
    std::array<qsizetype, kInputCount> inputs_{};
    std::array<qsizetype, kIdentificationFields.size()> identification_{};
    std::vector<qsizetype> carried_;
    SettingColumns settings_;
    qsizetype width_ = 0;
};

// The row's input texts straight from its fields, as Calcular reads the
// window's: a store of its own would only copy them once more. A quantity
// without a column reads as blank.
class RecordFields final : public FieldStore {
public:
    RecordFields(const CsvRecord &record, const ScheduleColumns &columns, const ProjectCriteria &criteria = {},
                 const PileSite *site = nullptr)
        : record_(record), columns_(columns), criteria_(criteria), site_(site)
    {
    }
    QString text(Quantity quantity) const override;
    void setText(Quantity, const QString &) override {}
    ProjectCriteria criteria() const override { return criteria_; }
    const PileSite *site() const override { return site_; }

private:
    const CsvRecord &record_;
    const ScheduleColumns &columns_;
    ProjectCriteria criteria_;
    const PileSite *site_;
};

struct RowSite;

// One row worked: the pile calculated, or why there is none.
struct ScheduleRow {
    // Calculate: the pile typed; Design: the proposed pile. Absent when the row failed.
    std::optional<PreparedCalculation> calculation;
    // Design: the proposal as the search priced it (kProposalFigures).
    std::optional<PileProposal> proposal;
    QByteArray verification; // UTF-8; empty when the row failed
    QString error;           // empty when it was calculated
};

// Why the row cannot be read whatever it holds: text in fields beyond the
// header's. Empty when there is none.
QString fieldsBeyondHeader(const CsvRecord &record, const ScheduleColumns &columns);

// Reads the row's inputs and calculates them with the same
// prepareCalculation as Calcular, so the row's results and its error are
// what the window would show for the same texts; with the row's boring log
// (batch/schedule_logs.h), Nf and Np are the log's, and a log that cannot
// be read is the row's error.
ScheduleRow calculateRow(const CsvRecord &record, const ScheduleColumns &columns, const QLocale &locale,
                         const RowSite *site = nullptr);
// The same for fields as `fields` holds them.
ScheduleRow calculateFields(const FieldStore &fields, const QLocale &locale);

// The output's header: the carried columns as they were named, then the
// mode's own (Af;Ap;…;lb or Be;De;ol;ot;…;aco_kg), verificacao and erro.
void appendHeader(QByteArray &out, const CsvRecord &header, const ScheduleColumns &columns, char separator,
                  QByteArrayView lineEnd);
void appendRow(QByteArray &out, const CsvRecord &record, const ScheduleColumns &columns, const ScheduleRow &row,
               const QLocale &locale, char separator, QByteArrayView lineEnd);

// One field as RFC 4180 writes it: quoted when it holds the separator, a
// quote or a line break.
void appendField(QByteArray &out, QByteArrayView field, char separator);
void appendField(std::string &out, QByteArrayView field, char separator);

} // namespace garno7
