#pragma once

// Pile schedules made up for the batch benchmarks: varied piles, as a
// structural model's export would list them, in the ';' and decimal-comma
// convention.

#include <QByteArray>

namespace garno7::bench {

QByteArray scheduleText(int rows);

// The same piles, each row naming one of `logs` boring logs in a
// `sondagem` column (sondagens/SP-1.csv …), as a building's piles share
// its borings.
QByteArray scheduleTextWithLogs(int rows, int logs);

// Boring log number `index` (SP-index), `metres` metres of clays, silts and
// sands under a soft top, a partial count every few metres.
QByteArray boringLogText(int index, int metres);

} // namespace garno7::bench
