// A small JSON value tree and its writer: the state dump is built as one of
// these, written to files and walked by the scenario assertions.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace host {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };
    using Members = std::vector<std::pair<std::string, JsonValue>>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : m_type(Type::Bool), m_bool(value) {}
    JsonValue(double value) : m_type(Type::Number), m_number(value) {}
    // Stored as the double nearest to the float's shortest decimal form, so
    // a float field 0.3f dumps as 0.3 rather than 0.30000001192092896.
    JsonValue(float value);
    JsonValue(int value) : JsonValue(static_cast<double>(value)) {}
    JsonValue(unsigned value) : JsonValue(static_cast<double>(value)) {}
    JsonValue(std::int64_t value) : JsonValue(static_cast<double>(value)) {}
    JsonValue(std::uint64_t value) : JsonValue(static_cast<double>(value)) {}
    JsonValue(std::string value) : m_type(Type::String), m_string(std::move(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}

    static JsonValue array() { return JsonValue(Type::Array); }
    static JsonValue object() { return JsonValue(Type::Object); }

    Type type() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool asBool() const { return m_bool; }
    double asNumber() const { return m_number; }
    const std::string& asString() const { return m_string; }

    // Array elements and object members; empty for other types.
    const std::vector<JsonValue>& items() const { return m_items; }
    const Members& members() const { return m_members; }
    // Appends to an array.
    JsonValue& push(JsonValue value);
    // Adds or replaces an object member; members keep their first order.
    JsonValue& set(const std::string& key, JsonValue value);
    // Null when this is not an object or has no such member.
    const JsonValue* find(const std::string& key) const;

private:
    explicit JsonValue(Type type) : m_type(type) {}

    Type m_type = Type::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<JsonValue> m_items;
    Members m_members;
};

// Short name of a type for messages ("number", "object", ...).
const char* typeName(JsonValue::Type type);

// Integers (up to 2^53) without a fraction, other numbers in their shortest
// exact form; NaN and infinities, which JSON cannot hold, as null.
std::string formatNumber(double value);
// The string in quotes with JSON escapes; invalid UTF-8 becomes U+FFFD so
// the output always parses.
std::string quoteString(const std::string& text);

// Indented output; arrays of plain values stay on one line.
void writeJson(std::ostream& out, const JsonValue& value);
std::string toJson(const JsonValue& value);
// A value on one line, as messages quote it.
std::string toCompactJson(const JsonValue& value);

} // namespace host
