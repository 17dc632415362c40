#pragma once

// The piles the report's tests print: one that meets every check, one that
// fails several, one of very large numbers, and the calculation of any of
// them as the window would prepare it.

#include "command/prepared_calculation.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <variant>

namespace garno7::test {

using namespace Qt::StringLiterals;

// A pile that meets every check, found by hand from the worked example: the
// worked example's Pa = 259,4 kN carries P = 250 kN; ø10 bars give
// As/Abar = 10,05312/0,7854 = 12,8 → 13 bars of 10,21 cm² ≥ As, with
// st = 12 cm ≤ 12 øl = 12 cm and lb = 61,44 cm, so Hb = 80 ≥ 10 + 61,44 + 5.
inline const TypedTexts kPassing{{Quantity::P, u"250"_s}, {Quantity::Fil, u"10"_s}};
// ø25 bars: too few bars (3) and stirrups too thin, besides the worked
// example's load and block.
inline const TypedTexts kFailingSeveral{{Quantity::Fil, u"25"_s}};
// Numbers of fifteen digits and past 10^15 (Pf, the steel's mass), a moment
// that moves e only in its eighth digit; counts still within what the
// calculation takes (32.000 bars, 30.000 stirrups).
inline const TypedTexts kLarge{
    {Quantity::Be, u"1000000"_s},  {Quantity::De, u"600000"_s}, {Quantity::P, u"1000000000"_s}, {Quantity::M, u"0,3"_s},
    {Quantity::Nf, u"10000000"_s}, {Quantity::Fil, u"5000"_s},  {Quantity::Bb, u"1000000"_s}};

inline PreparedCalculation prepared(const TypedTexts &changes = {}, const QLocale &locale = kComma)
{
    auto outcome = prepareCalculation(workedExampleStore(locale, changes), locale);
    if (const auto *failure = std::get_if<PreparationFailure>(&outcome))
        ADD_FAILURE() << failure->cause.toStdString();
    return std::get<PreparedCalculation>(outcome);
}
} // namespace garno7::test
