/*
 * Checks how text is read into numbers and how printf-style patterns are turned into text. The
 * reading tests walk tables that pair a text with an expected optional, where an empty optional
 * means the text is refused, and a failing row prints its text in quotes. Integers and decimals
 * share one rule: the whole text has to be the number, so a blank or a stray character at either
 * end refuses it.
 */
#include "engine/TextFormat.hpp"
#include "engine/TextNumbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(TextNumbersTest, IntegersAreTheWholeTextInRange)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The limits are those of 32 bits: 2147483647 is read, and one more is refused instead of
    // wrapping. A leading zero doesn't mean octal, so "007" is 7.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+7", std::nullopt},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1x", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::readInteger<std::int32_t>(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextNumbersTest, IntegerBoundsAreTheTypeOrTheGivenRange)
{
    EXPECT_EQ(engine::readInteger<std::uint64_t>("18446744073709551615"), std::nullopt)
        << "beyond what the reader holds";
    EXPECT_EQ(engine::readInteger<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(engine::readInteger<std::int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(engine::readInteger<std::int64_t>("9223372036854775808"), std::nullopt);
    // Both ends of a given range belong to it: 6 passes for 1 to 6, while 7 and 0 are refused, not
    // clamped.
    EXPECT_EQ(engine::readInteger("6", 1, 6), 6);
    EXPECT_EQ(engine::readInteger("7", 1, 6), std::nullopt);
    EXPECT_EQ(engine::readInteger("0", 1, 6), std::nullopt);
}

TEST(TextNumbersTest, NumbersAreFiniteDecimals)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A digit on one side of the point is enough, but an exponent mark needs digits after it.
    // "1e400" is beyond the range of a double and is refused instead of becoming infinity.
    const Case cases[] = {
        {"0", 0.0},
        {"1.5", 1.5},
        {"-1.5", -1.5},
        {"+2", std::nullopt},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"2.5e+1", 25.0},
        {"1e400", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextFormatTest, FormatsLikePrintf)
{
    // The 0 before %d is ordinary text, not a width: 3 gives "03", but 12 would give "012".
    EXPECT_EQ(engine::formatText("enemy_s_0%d_%d.png", 3, 2), "enemy_s_03_2.png");
    EXPECT_EQ(engine::formatText("%s", ""), "");
    const std::string longText(300, 'a');
    EXPECT_EQ(engine::formatText("%s!", longText.c_str()), longText + "!") << "no fixed buffer cuts it";
}

} // namespace
