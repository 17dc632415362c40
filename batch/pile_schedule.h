#pragma once

// A pile schedule: a spreadsheet with one pile a row, calculated row by row
// as Calcular calculates the window's fields.
//
//   header     -> ScheduleColumns::fromHeader()  which column holds what
//   each row   -> calculateRow()                 prepareCalculation + checks
//              -> appendRow()                    the row's columns, the
//                                                 fourteen results,
//                                                 verificacao, erro
//
// Column names come from the quantity table (an input's column or symbol,
// any case) and the identification fields; every other column is carried
// through as it came. Columns named as the output's own (Af … lb,
// verificacao, erro) are dropped and written anew, so a schedule calculated
// again gives the same file.

#include "batch/csv_reader.h"
#include "calc/quantities.h"
#include "command/identification.h"
#include "command/modRun.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>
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

class ScheduleColumns {
public:
    // The reason, in Portuguese and naming the columns, when a column the
    // calculation needs is missing or one quantity has two columns.
    static std::variant<ScheduleColumns, QString> fromHeader(const CsvRecord &header);

    // Index of the column holding `quantity`, or -1.
    qsizetype columnOf(Quantity quantity) const { return inputs_[indexOf(quantity)]; }
    // The input's columns that go to the output, in their order.
    const std::vector<qsizetype> &carried() const { return carried_; }
    qsizetype width() const { return width_; }
    bool hasIdentification() const;
    Identification identificationOf(const CsvRecord &record) const;

private:
    std::array<qsizetype, kInputCount> inputs_{};
    std::array<qsizetype, kIdentificationFields.size()> identification_{};
    std::vector<qsizetype> carried_;
    qsizetype width_ = 0;
};

struct ScheduleRow {
    std::optional<PreparedCalculation> calculation; // absent when the row failed
    QByteArray verification;                        // UTF-8; empty when the row failed
    QString error;                                  // empty when it was calculated
};

// Reads the row's inputs and calculates them with the same
// prepareCalculation as Calcular, so the row's results and its error are
// what the window would show for the same texts.
ScheduleRow calculateRow(const CsvRecord &record, const ScheduleColumns &columns, const QLocale &locale);

// The output's header: the carried columns as they were named, then
// Af;Ap;…;lb;verificacao;erro.
void appendHeader(QByteArray &out, const CsvRecord &header, const ScheduleColumns &columns, char separator,
                  QByteArrayView lineEnd);
void appendRow(QByteArray &out, const CsvRecord &record, const ScheduleColumns &columns, const ScheduleRow &row,
               const QLocale &locale, char separator, QByteArrayView lineEnd);

// One field as RFC 4180 writes it: quoted when it holds the separator, a
// quote or a line break.
void appendField(QByteArray &out, QByteArrayView field, char separator);

} // namespace garno7
