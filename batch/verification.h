#pragma once

// The schedule's verdict on one pile, from the design checks.

#include "calc/design_checks.h"

#include <QByteArray>

#include <vector>

namespace garno7 {

// "atende" when no check fails, else "não atende: " and the failed checks'
// short names joined by ", ". Checks that could not be made follow in
// brackets, "(não verificado: Hb ≥ Deb + lb + cob)": a bare "atende" must
// never stand for a check that was not made. UTF-8, as the schedule's file
// holds it, straight from the checks' own UTF-8 names.
QByteArray verificationText(const std::vector<DesignCheck> &checks);

} // namespace garno7
