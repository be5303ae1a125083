/*
 * Checks how numbers become text and text becomes numbers. Formatting rounds the stored long
 * double and falls back to 0.00 for infinity and NaN; parsing falls back to 0, while TryParseReal
 * keeps a real 0 apart from unreadable text. Unit conversion is run forwards and back, so its two
 * functions must stay inverse to each other.
 */
#include "drawing/model/NumberText.h"

#include "platform/Real6.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(FormatReal, RoundsTheExactValueHalfAwayFromZero)
{
    // The text is at least five characters wide, so short numbers get a leading blank and long
    // ones simply grow. In the last case the exact product is 127.575, but the rounded value lies
    // just below it.
    const std::pair<long double, const char*> cases[] = {
        {0.0L, " 0.00"},
        {0.125L, " 0.13"},     // exact half: away from zero (printf would give 0.12)
        {-0.125L, "-0.13"},
        {1.005L, " 1.00"},     // 1.005 is stored just below the half
        {2.675L, " 2.67"},
        {99.995L, "100.00"},   // long double 99.995 lies a hair above: rounds up
        {1.0L, " 1.00"},
        {-0.001L, " 0.00"},    // no negative zero
        {123456.789L, "123456.79"},
        {real6::round(182.25L * 0.70L), "127.57"},  // the stored value prints, not the exact product
    };
    for (auto [v, text] : cases)
        EXPECT_EQ(FormatReal(v), QString(text)) << double(v);
}

TEST(FormatReal, ValuesThatCannotBeFormattedGiveZero)
{
    EXPECT_EQ(FormatReal(INFINITY), QString(" 0.00"));
    EXPECT_EQ(FormatReal(std::nanl("")), QString(" 0.00"));
}

TEST(ParseNumbers, InvalidTextCountsAsZero)
{
    EXPECT_EQ(ParseInteger("100"), 100);
    EXPECT_EQ(ParseInteger("  7"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    EXPECT_EQ(ParseInteger(""), 0);
    EXPECT_EQ(ParseInteger("5 "), 0);
    EXPECT_EQ(ParseInteger("abc"), 0);
    EXPECT_EQ(ParseInteger("99999999999"), 0);
    EXPECT_EQ(ParseReal("12.5"), 12.5L);
    // 0.1 has no exact binary form, so the expected value gets the same real6 rounding as the
    // parsed one. Unlike ParseInteger, ParseReal accepts a trailing blank.
    EXPECT_EQ(ParseReal(" 0.1 "), real6::round(0.1L));
    EXPECT_EQ(ParseReal("1,5"), 0.0L);
    EXPECT_EQ(ParseReal("1e999999"), 0.0L);
    EXPECT_EQ(ParseReal("nan"), 0.0L);
    // The same reading tells a 0 from a text that is not a number.
    EXPECT_EQ(TryParseReal("0"), std::optional<long double>(0.0L));
    EXPECT_EQ(TryParseReal(" -2.5 "), std::optional<long double>(-2.5L));
    for (const char* text : {"", " ", "1,5", "abc", "1e999999", "nan", "inf", "0x10"})
        EXPECT_FALSE(TryParseReal(text).has_value()) << text;
    EXPECT_EQ(FormatInteger(0), QString());
    EXPECT_EQ(FormatInteger(-12), QString("-12"));
}

TEST(DisplayUnit, ThresholdsAndConversions)
{
    // The limits themselves keep the small unit: 100 cm and 12 inches are not converted. Areas use
    // the squared factor: 150 / 10000 = 0.015.
    struct Case {
        long double value;
        int units;
        bool area;
        const char* unit;
        long double converted;
    } cases[] = {
        {150, 0, true, "(m)", 0.015L},
        {150, 0, false, "(m)", 1.5L},
        {100, 0, false, "(cm)", 100},
        {144, 1, true, "(feet)", 1.0L},
        {24, 1, false, "(feet)", 2.0L},
        {12, 1, false, "(inches)", 12},
        {500, 2, false, "", 500},
    };
    for (const auto& c : cases) {
        const DisplayUnit d = ChooseDisplayUnit(c.value, c.units, c.area);
        EXPECT_EQ(d.unit, QString(c.unit));
        EXPECT_NEAR(double(d.value), double(c.converted), 1e-12);
        EXPECT_NEAR(double(BackToBaseUnit(d.value, d.unit, c.units, c.area)), double(c.value), 1e-9);
    }
}

TEST(FixedWidthText, CutsOrPadsToOneMore)
{
    EXPECT_EQ(FixedWidthText("abcdef", 4), QString("abcd"));
    EXPECT_EQ(FixedWidthText("abcd", 4), QString("abcd "));
    EXPECT_EQ(FixedWidthText("", 2), QString("   "));
}

} // namespace
