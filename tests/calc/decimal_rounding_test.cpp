#include "calc/decimal_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace garno7 {
namespace {

// Halves judged on the number as written, away from zero, to the places
// asked; worked by hand.
TEST(DecimalRounding, HalvesOfTheWrittenNumberGoAwayFromZero)
{
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    const Case cases[] = {
        {2.675, 2, "2,68"},   // binary 2.67499999999999982236431605997495353221893310546875
        {1.005, 2, "1,01"},   // binary just below 1.005
        {4.35, 1, "4,4"},     // binary just below 4.35
        {0.125, 2, "0,13"},   // an exact binary half
        {-0.125, 2, "-0,13"}, //
        {2.5, 0, "3"},        //
        {-2.5, 0, "-3"},      //
        {9.995, 2, "10"},     // the carry runs through every digit
        {999999.9999, 3, "1000000"},
        {0.0049, 2, "0"},         // below half a unit: zero, without its sign
        {-0.0049, 2, "0"},        //
        {0.005, 2, "0,01"},       //
        {259.400655, 2, "259,4"}, // the trailing zero dropped
        {1234.5678, 9, "1234,5678"},
        {4294967295.5, 0, "4294967296"}, // past 2³²: the written form decides
        {123456789012.345, 2, "123456789012,35"},
        {1e300, 2, "1" + std::string(300, '0')},
        {1e-300, 9, "0"},
        {1234.5, -1, "1230"}, // places left of the point
    };
    for (const Case &c : cases)
        EXPECT_EQ(plainText(roundedToDecimals(c.value, c.decimals), ','), c.expected)
            << c.value << " to " << c.decimals;
}

// Where the value lies clear of a half the digits of its written form are
// skipped: the result is the same as rounding those digits, over values of
// every size, values written with few decimals (where halves lie) and the
// neighbours of halves.
TEST(DecimalRounding, TheShortcutGivesWhatTheWrittenDigitsGive)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> exponent(-12, 14);
    std::uniform_int_distribution<int> places(0, 9);
    std::uniform_int_distribution<std::int64_t> written(-99999999, 99999999);
    std::uniform_int_distribution<int> writtenPlaces(1, 8);
    long differences = 0;
    for (int i = 0; i < 400000; ++i) {
        double value = 0;
        switch (i % 3) {
        case 0: // any size
            value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
            break;
        case 1: // as typed, with a few decimals
            value = static_cast<double>(written(random)) / std::pow(10.0, writtenPlaces(random));
            break;
        default: // a half of some place, and its neighbours
            value = std::nextafter((static_cast<double>(written(random)) + 0.5) / std::pow(10.0, places(random)),
                                   i % 2 ? INFINITY : -INFINITY);
            break;
        }
        const int decimals = places(random);
        if (!(roundedToDecimals(value, decimals) == detail::roundedOnShortestDigits(value, decimals))) {
            ++differences;
            ADD_FAILURE() << value << " to " << decimals << ": " << plainText(roundedToDecimals(value, decimals), '.')
                          << " instead of " << plainText(detail::roundedOnShortestDigits(value, decimals), '.');
            if (differences > 10)
                return;
        }
    }
}

} // namespace
} // namespace garno7
