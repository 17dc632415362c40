#pragma once

// Pile schedules made up for the batch benchmarks: varied piles, as a
// structural model's export would list them, in the ';' and decimal-comma
// convention.

#include <QByteArray>

namespace garno7::bench {

QByteArray scheduleText(int rows);

} // namespace garno7::bench
