#pragma once

// The verdict in words, one wording wherever it is shown: the window's line
// and tooltips, the spreadsheet's `verificacao`, the report's first page.
//
//   "atende"
//   "atende ao verificado: Hb ≥ Deb + lb + cob não verificada: Deb não informado"
//   "não atende: Pa ≥ P não atendida: 259,4 kN < 500 kN | Nl ≥ 6 não atendida: 5 < 6"
//
// Each item names the requirement as written, then what keeps it from
// being met with its figures, so a reader sees both the rule and the
// violation. Items are separated by " | ", which no requirement contains.
// UTF-8; `decimalPoint` is the reader's decimal separator (the requirements
// are written with a decimal comma and follow it).

#include "calc/verdict.h"

#include <string>
#include <string_view>
#include <vector>

namespace garno7 {

inline constexpr std::string_view kItemSeparator = " | ";

// A figure of a check, readable rather than exact: at most two decimals
// (three significant digits below one), no trailing zeros, with its unit.
std::string figureText(double value, std::string_view unit, std::string_view decimalPoint);

// The requirement as written, with the reader's decimal separator.
std::string requirementText(const CheckRule &rule, std::string_view decimalPoint);

// "Pa ≥ P não atendida: 259,4 kN < 500 kN".
std::string failedItemText(const DesignCheck &check, std::string_view decimalPoint);

// "Hb ≥ Deb + lb + cob não verificada: Hb e Deb não informados".
std::string notInformedItemText(const DesignCheck &check, const QuantityValues &values, std::string_view decimalPoint);

// "atende", "atende ao verificado" or "não atende".
std::string_view verdictHeadline(VerdictOutcome outcome);

// The failed checks, then those not informed, each as its item's text.
std::vector<std::string> verdictItems(const Verdict &verdict, const QuantityValues &values,
                                      std::string_view decimalPoint);

// "atende", "atende ao verificado: …" or "não atende: …", items by group.
std::string verdictText(const Verdict &verdict, const QuantityValues &values, std::string_view decimalPoint);

// The unit a side of a rule is in: its quantity's or its constant's.
std::string_view unitOfSide(const Formula &side);

} // namespace garno7
