#pragma once

// The schedule's verdict on one pile, worded as everywhere else
// (calc/verdict_text.h): "atende", "atende ao verificado: …" or
// "não atende: … | …". UTF-8, as the schedule's file holds it.

#include "command/prepared_calculation.h"

#include <QByteArray>
#include <QLocale>

namespace garno7 {

QByteArray verificationText(const PreparedCalculation &calculation, const QLocale &locale);

} // namespace garno7
