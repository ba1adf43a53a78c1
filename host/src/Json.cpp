/*
 * Builds JSON values and turns them into text, either pretty, with two spaces per level, or
 * compact on one line. The writers for arrays and objects call writeValue for what they hold, and
 * it calls them back for nested values. Numbers and strings go through formatNumber and
 * quoteString in both forms, so the two differ in blanks and line breaks alone. Object members are
 * written in the order they were first set.
 */
#include "host/Json.hpp"

#include "engine/Utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace host {

namespace {

// The shortest decimal text that reads back as value: std::to_chars where
// the standard library has it for floating point, else (the browser's
// library) the fewest significant digits that read back exactly, in
// printf's %g form.
template <typename T>
std::string shortestText(T value)
{
#if defined(__cpp_lib_to_chars)
    // The shortest form of a double takes at most 24 characters, so the buffer does not run out.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#else
    char text[64] = {};
    // max_digits10 is 9 for a float and 17 for a double, enough to read any finite value back, so
    // the last round leaves an exact text. 0.1 is done after one digit.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // The text has to be read back in T's own precision: as a double, a short text such as 0.1
        // would not equal the float it came from.
        const T back = sizeof(T) == sizeof(float) ? T(std::strtof(text, nullptr)) : T(std::strtod(text, nullptr));
        if (back == value)
            break;
    }
    return text;
#endif
}

bool isPlain(const JsonValue& value)
{
    return value.type() != JsonValue::Type::Array && value.type() != JsonValue::Type::Object;
}

void writeValue(std::ostream& out, const JsonValue& value, int indent, bool pretty);

void newline(std::ostream& out, int indent, bool pretty)
{
    if (pretty)
        out << '\n' << std::string(static_cast<std::size_t>(indent) * 2, ' ');
}

void writeArray(std::ostream& out, const JsonValue& value, int indent, bool pretty)
{
    const auto& items = value.items();
    if (items.empty()) {
        out << "[]";
        return;
    }
    // A pretty array of plain values stays on one line, as [1, 2, 3]; one array or object among
    // the items puts each item on a line of its own. The compact form also counts as inline, with
    // a bare comma.
    bool inlineItems = !pretty;
    if (pretty) {
        inlineItems = true;
        for (const auto& item : items)
            inlineItems = inlineItems && isPlain(item);
    }
    out << '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out << (inlineItems && pretty ? ", " : ",");
        if (!inlineItems)
            newline(out, indent + 1, pretty);
        writeValue(out, items[i], indent + 1, pretty);
    }
    if (!inlineItems)
        newline(out, indent, pretty);
    out << ']';
}

void writeObject(std::ostream& out, const JsonValue& value, int indent, bool pretty)
{
    const auto& members = value.members();
    if (members.empty()) {
        out << "{}";
        return;
    }
    out << '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0)
            out << ',';
        newline(out, indent + 1, pretty);
        out << quoteString(members[i].first) << (pretty ? ": " : ":");
        writeValue(out, members[i].second, indent + 1, pretty);
    }
    newline(out, indent, pretty);
    out << '}';
}

void writeValue(std::ostream& out, const JsonValue& value, int indent, bool pretty)
{
    switch (value.type()) {
    case JsonValue::Type::Null: out << "null"; break;
    case JsonValue::Type::Bool: out << (value.asBool() ? "true" : "false"); break;
    case JsonValue::Type::Number: out << formatNumber(value.asNumber()); break;
    case JsonValue::Type::String: out << quoteString(value.asString()); break;
    case JsonValue::Type::Array: writeArray(out, value, indent, pretty); break;
    case JsonValue::Type::Object: writeObject(out, value, indent, pretty); break;
    }
}

} // namespace

JsonValue::JsonValue(float value) : m_type(Type::Number)
{
    if (!std::isfinite(value)) {
        m_number = static_cast<double>(value);
        return;
    }
    // Widening 0.1f directly gives 0.10000000149011612, which would also be its printed form. Its
    // shortest text is 0.1, and reading that as a double keeps the output short.
    m_number = std::strtod(shortestText(value).c_str(), nullptr);
}

JsonValue& JsonValue::push(JsonValue value)
{
    m_items.push_back(std::move(value));
    return m_items.back();
}

// A key that is already there gets the new value in its old place, so set adds no duplicates and
// does not change the order.
JsonValue& JsonValue::set(const std::string& key, JsonValue value)
{
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return member.second;
        }
    }
    m_members.emplace_back(key, std::move(value));
    return m_members.back().second;
}

const JsonValue* JsonValue::find(const std::string& key) const
{
    for (const auto& member : m_members) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

const char* typeName(JsonValue::Type type)
{
    switch (type) {
    case JsonValue::Type::Null: return "null";
    case JsonValue::Type::Bool: return "boolean";
    case JsonValue::Type::Number: return "number";
    case JsonValue::Type::String: return "string";
    case JsonValue::Type::Array: return "array";
    case JsonValue::Type::Object: return "object";
    }
    return "value";
}

std::string formatNumber(double value)
{
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(value))
        return "null";
    // Up to this size a double holds every whole number and the cast is exact, so 1000000 prints
    // as its digits, where the shortest text would be 1e+06.
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    if (value == std::trunc(value) && std::fabs(value) <= kExactIntegers) {
        // Negative zero prints as 0: JSON readers treat them alike anyway.
        return std::to_string(static_cast<long long>(value));
    }
    return shortestText(value);
}

std::string quoteString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            // i has to move past the whole character, or its later bytes would be decoded on their
            // own.
            if (const auto character = engine::decodeUtf8(text, i)) {
                out.append(text, i, character->length);
                i += character->length;
            } else {
                // Each byte that cannot be decoded gives one replacement character, and no more
                // than that byte is skipped, so a valid character right after it survives.
                out += "\xEF\xBF\xBD";
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
    return out;
}

void writeJson(std::ostream& out, const JsonValue& value)
{
    writeValue(out, value, 0, true);
    out << '\n';
}

std::string toJson(const JsonValue& value)
{
    std::ostringstream out;
    writeJson(out, value);
    return out.str();
}

// Unlike toJson this adds no newline at the end, so the text can go inside a message.
std::string toCompactJson(const JsonValue& value)
{
    std::ostringstream out;
    writeValue(out, value, 0, false);
    return out.str();
}

} // namespace host
