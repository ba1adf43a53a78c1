// The one UTF-8 decoder: the code points at the edges of each sequence
// length, and the byte sequences it must refuse.
#include "engine/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8, DecodesEachLengthUpToItsEdges)
{
    struct Case {
        std::string bytes;
        char32_t codePoint;
    };
    const std::vector<Case> cases = {
        {"A", 0x41},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
    };
    for (const Case& c : cases) {
        // Decoded in the middle of a text, as the callers walk it.
        const std::string text = "x" + c.bytes + "y";
        const auto decoded = engine::decodeUtf8(text, 1);
        ASSERT_TRUE(decoded) << std::hex << unsigned(c.codePoint);
        EXPECT_EQ(decoded->codePoint, c.codePoint);
        EXPECT_EQ(decoded->length, c.bytes.size());
        EXPECT_TRUE(engine::isValidUtf8(text));
    }
}

TEST(Utf8, RefusesWhatIsNotOneCharacter)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"lone continuation byte", "\x80"},
        {"overlong two bytes", "\xC1\xBF"},
        {"overlong three bytes", "\xE0\x9F\xBF"},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
        {"surrogate", "\xED\xA0\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead byte past F4", "\xF5\x80\x80\x80"},
        {"cut short", "\xE4\xB8"},
        {"lead byte at the end", "\xC3"},
        {"ASCII where a continuation belongs", "\xC3("},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(engine::decodeUtf8(bytes, 0)) << name;
        EXPECT_FALSE(engine::isValidUtf8("ok " + bytes)) << name;
    }
}

} // namespace
