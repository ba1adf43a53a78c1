/*
 * Pins the text the JSON writer produces, from quoted strings and bare numbers up to nested values
 * in compact and indented form. Output is compared as exact text, so a change in escaping, number
 * format, member order or spacing fails here.
 */
#include "host/Json.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace host {
namespace {

TEST(JsonWriter, EscapesStringsSoTheOutputAlwaysParses)
{
    // Each byte that is not part of valid UTF-8 becomes one U+FFFD (EF BF BD): two for the cut
    // sequence, three for the surrogate.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"line\nbreak\ttab\r", "\"line\\nbreak\\ttab\\r\""},
        {std::string("nul\0x", 5), "\"nul\\u0000x\""},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
        {"\xE9\xBB\x91\xE4\xBD\x93", "\"\xE9\xBB\x91\xE4\xBD\x93\""}, // valid UTF-8 kept
        {"bad\xFFx", "\"bad\xEF\xBF\xBDx\""},                         // stray byte
        {"cut\xE9\xBB", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\""},           // truncated sequence
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong '/'
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteString(c.in), c.out) << c.out;
}

TEST(JsonWriter, WritesIntegersWithoutFractionAndFloatsShortest)
{
    EXPECT_EQ(formatNumber(0), "0");
    EXPECT_EQ(formatNumber(-42), "-42");
    EXPECT_EQ(formatNumber(4294967296.0), "4294967296");
    EXPECT_EQ(formatNumber(0.5), "0.5");
    EXPECT_EQ(formatNumber(-2.25), "-2.25");
    EXPECT_EQ(formatNumber(0.1), "0.1");
    // JSON has no NaN or infinity.
    EXPECT_EQ(formatNumber(std::nan("")), "null");
    EXPECT_EQ(formatNumber(INFINITY), "null");
    // A float field reads as the value it was written as, not its binary
    // expansion.
    EXPECT_EQ(toCompactJson(JsonValue(0.3f)), "0.3");
    EXPECT_EQ(toCompactJson(JsonValue(240.0f)), "240");
    // The float is turned into its shortest decimal on construction; widened directly it would be
    // 0.3333333432674408.
    EXPECT_DOUBLE_EQ(JsonValue(1.0f / 3.0f).asNumber(), 0.33333334);
}

TEST(JsonWriter, WritesNestedValuesInOrder)
{
    JsonValue root = JsonValue::object();
    root.set("b", 1);
    root.set("a", JsonValue::array());
    // set() returns the stored member, so the pushes below fill the list inside root.
    JsonValue& list = root.set("list", JsonValue::array());
    list.push(true);
    list.push(nullptr);
    list.push("x");
    JsonValue inner = JsonValue::object();
    inner.set("k", 2.5);
    root.set("obj", inner);
    root.set("b", 3); // replaced in place, order kept
    EXPECT_EQ(toCompactJson(root), R"({"b":3,"a":[],"list":[true,null,"x"],"obj":{"k":2.5}})");
    // Objects break over lines, arrays stay on one, and the text ends in a newline.
    EXPECT_EQ(toJson(root), "{\n  \"b\": 3,\n  \"a\": [],\n  \"list\": [true, null, \"x\"],\n"
                            "  \"obj\": {\n    \"k\": 2.5\n  }\n}\n");
}

} // namespace
} // namespace host
