#include "command/numbers.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace garno7 {
namespace {

TEST(ReadNumber, ReadsUnderTheLocalesDecimalSeparator)
{
    struct Case {
        const char *text;
        const QLocale &locale;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1,5", kComma, 1.5},
        {"1.5", kPoint, 1.5},
        {"  40 ", kComma, 40},
        {"\t-20", kComma, -20},
        {"+2,5", kComma, 2.5},
        {"1,5e3", kComma, 1500},
        {"1e-2", kPoint, 0.01},
        {"0", kPoint, 0},
        // A separator that is not the locale's is not silently taken for grouping.
        {"1.5", kComma, std::nullopt},
        {"1.000", kComma, std::nullopt},
        {"1,5", kPoint, std::nullopt},
        {"1,000", kPoint, std::nullopt},
        {"", kComma, std::nullopt},
        {"   ", kComma, std::nullopt},
        {"abc", kComma, std::nullopt},
        {"12cm", kComma, std::nullopt},
        {"1,5,", kComma, std::nullopt},
        {"nan", kPoint, std::nullopt},
        {"inf", kPoint, std::nullopt},
        {"-inf", kComma, std::nullopt},
        {"1e999", kPoint, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readNumber(QString::fromUtf8(c.text), c.locale), c.expected)
            << '"' << c.text << "\" under " << c.locale.name().toStdString();
}

TEST(FormatNumber, FollowsItsFormat)
{
    struct Case {
        double value;
        DisplayFormat pattern;
        const QLocale &locale;
        const char *expected;
    };
    const Case cases[] = {
        {125664.00000000001, DisplayFormat::Whole, kComma, "125664"},
        {2.5, DisplayFormat::Whole, kComma, "3"}, // halves away from zero
        {-2.5, DisplayFormat::Whole, kComma, "-3"},
        {3.5, DisplayFormat::Whole, kComma, "4"},
        {259.400655, DisplayFormat::Whole, kComma, "259"},
        {1234567.0, DisplayFormat::Whole, kPoint, "1234567"}, // no grouping
        {-0.4, DisplayFormat::Whole, kComma, "0"},            // no "-0"
        {-0.004, DisplayFormat::TwoDecimals, kComma, "0,00"},
        {0, DisplayFormat::Whole, kComma, "0"},
        {10.05312, DisplayFormat::TwoDecimals, kComma, "10,05"},
        {10.05312, DisplayFormat::TwoDecimals, kPoint, "10.05"},
        {0.5, DisplayFormat::TwoDecimals, kComma, "0,50"},
        {2.675, DisplayFormat::TwoDecimals, kPoint, "2.68"}, // judged on the decimal form
        {9.995, DisplayFormat::TwoDecimals, kPoint, "10.00"},
        {-1.005, DisplayFormat::TwoDecimals, kComma, "-1,01"},
        {15.436181, DisplayFormat::TwoDecimals, kComma, "15,44"},
        {1e20, DisplayFormat::Whole, kComma, "100000000000000000000"},
        {5, DisplayFormat::Count, kComma, "5"},
        {-3, DisplayFormat::Count, kComma, "-3"},
        {0, DisplayFormat::Count, kComma, "0"},
        {32767, DisplayFormat::Length, kComma, "32767"},
        {123456, DisplayFormat::Count, kComma, "123456"}, // a pattern never cuts digits
        // The fixed parameters as the window shows them.
        {1.15, DisplayFormat::Shortest, kComma, "1,15"},
        {1.4, DisplayFormat::Shortest, kPoint, "1.4"},
        {500, DisplayFormat::Shortest, kComma, "500"},
        {12345.5, DisplayFormat::Shortest, kPoint, "12345.5"}, // no grouping
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern, c.locale).toStdString(), c.expected) << "value " << c.value;
}

} // namespace
} // namespace garno7
