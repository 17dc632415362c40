#include "command/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace garno7 {
namespace {

const QLocale kComma{QLocale::Portuguese, QLocale::Brazil};
const QLocale kPoint{QLocale::English, QLocale::UnitedStates};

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

TEST(FormatNumber, FollowsItsPattern)
{
    struct Case {
        double value;
        DisplayPattern pattern;
        const QLocale &locale;
        const char *expected;
    };
    const Case cases[] = {
        {125664.00000000001, DisplayPattern::Whole, kComma, "125664"},
        {2.5, DisplayPattern::Whole, kComma, "3"}, // halves away from zero
        {-2.5, DisplayPattern::Whole, kComma, "-3"},
        {3.5, DisplayPattern::Whole, kComma, "4"},
        {259.400655, DisplayPattern::Whole, kComma, "259"},
        {1234567.0, DisplayPattern::Whole, kPoint, "1234567"}, // no grouping
        {-0.4, DisplayPattern::Whole, kComma, "0"},            // no "-0"
        {-0.004, DisplayPattern::TwoDecimals, kComma, "0,00"},
        {0, DisplayPattern::Whole, kComma, "0"},
        {10.05312, DisplayPattern::TwoDecimals, kComma, "10,05"},
        {10.05312, DisplayPattern::TwoDecimals, kPoint, "10.05"},
        {0.5, DisplayPattern::TwoDecimals, kComma, "0,50"},
        {2.675, DisplayPattern::TwoDecimals, kPoint, "2.68"}, // judged on the decimal form
        {9.995, DisplayPattern::TwoDecimals, kPoint, "10.00"},
        {-1.005, DisplayPattern::TwoDecimals, kComma, "-1,01"},
        {15.436181, DisplayPattern::TwoDecimals, kComma, "15,44"},
        {1e20, DisplayPattern::Whole, kComma, "100000000000000000000"},
        {5, DisplayPattern::Count, kComma, "5"},
        {-3, DisplayPattern::Count, kComma, "-3"},
        {0, DisplayPattern::Count, kComma, "0"},
        {32767, DisplayPattern::Length, kComma, "32767"},
        {123456, DisplayPattern::Count, kComma, "123456"}, // a pattern never cuts digits
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern, c.locale).toStdString(), c.expected) << "value " << c.value;
}

} // namespace
} // namespace garno7
