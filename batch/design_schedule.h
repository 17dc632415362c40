#pragma once

// garno7 --dimensionar, one row: the search's best pile for the row's
// loads, soil and cover, typed into the row's fields and calculated, as
// Dimensionar's Aplicar types it into the window and runs Calcular.
//
//   record -> RecordFields -> readSearchLoads() -> searchDesigns()
//          -> the first outcome (the least concrete) -> writeProposal()
//          -> prepareCalculation() -> ScheduleRow (appendRow writes it)

#include "batch/pile_schedule.h"
#include "calc/design_search.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace garno7 {

// The proposed pile as Calcular calculates it, with the checks --lote would
// write for it; or, in `error`, why the row's loads cannot be read (as the
// window names the field) or why no diameter of the default lists fits.
// With the row's boring log, the search takes Nf and Np from it for each
// length, and the proposal's Nf and Np are the log's at its length.
ScheduleRow designRow(const CsvRecord &record, const ScheduleColumns &columns, const QLocale &locale,
                      const RowSite *site = nullptr);

// "nenhum diâmetro atende. Be 25 a 120 cm: Pa < P mesmo com De = 3000 cm":
// the reason of each diameter of `outcomes`, none of which has a proposal,
// in their order; neighbours with the same reason share one sentence.
QString noDiameterFitsText(const std::vector<DiameterOutcome> &outcomes, const QLocale &locale);

} // namespace garno7
