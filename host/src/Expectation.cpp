/*
 * Checks one expectation against a state dump. checkExpectation looks up the path, compares the
 * value found with the expected one, and returns nothing on success or a text saying why it
 * failed: the path's error or the actual value. The comparison depends on the expected value's
 * type.
 */
#include "host/Expectation.hpp"

#include <cmath>

namespace host {

namespace {

// The tolerance of == and != on numbers, so float fields compare sanely.
constexpr double kEqualTolerance = 1e-4;
constexpr std::size_t kMaxQuotedActual = 200;

template <class T>
bool compareOrdered(const T& actual, Expectation::Op op, const T& expected)
{
    switch (op) {
    case Expectation::Op::Equal: return actual == expected;
    case Expectation::Op::NotEqual: return actual != expected;
    case Expectation::Op::Less: return actual < expected;
    case Expectation::Op::LessEqual: return actual <= expected;
    case Expectation::Op::Greater: return actual > expected;
    case Expectation::Op::GreaterEqual: return actual >= expected;
    }
    return false;
}

// Only == and != use the tolerance; the ordered operators are exact. An actual 5.00005 therefore
// satisfies both == 5 and > 5.
bool compareNumbers(double actual, Expectation::Op op, double expected)
{
    const bool near = std::fabs(actual - expected) <= kEqualTolerance;
    if (op == Expectation::Op::Equal)
        return near;
    if (op == Expectation::Op::NotEqual)
        return !near;
    return compareOrdered(actual, op, expected);
}

bool holds(const JsonValue& actual, const Expectation& expectation)
{
    const JsonValue& expected = expectation.expected;
    // Values of different types are simply unequal: the string "5" satisfies != 5 but not < 9.
    if (actual.type() != expected.type())
        return expectation.op == Expectation::Op::NotEqual;
    switch (expected.type()) {
    case JsonValue::Type::Number: return compareNumbers(actual.asNumber(), expectation.op, expected.asNumber());
    case JsonValue::Type::String: return compareOrdered(actual.asString(), expectation.op, expected.asString());
    case JsonValue::Type::Bool: return compareOrdered(actual.asBool(), expectation.op, expected.asBool());
    // Both sides are null here, so only == holds.
    case JsonValue::Type::Null: return expectation.op == Expectation::Op::Equal;
    // Two arrays or two objects satisfy no operator, not even !=; an expectation has to name a
    // value inside them.
    default: return false;
    }
}

std::string quoteActual(const JsonValue& actual)
{
    std::string text = toCompactJson(actual);
    if (text.size() > kMaxQuotedActual)
        text = text.substr(0, kMaxQuotedActual) + "...";
    // The type is named because a long value may have lost its closing bracket to the cut.
    if (actual.type() == JsonValue::Type::Array || actual.type() == JsonValue::Type::Object)
        return text + " (" + typeName(actual.type()) + ")";
    return text;
}

} // namespace

std::optional<std::string> checkExpectation(const JsonValue& dump, const Expectation& expectation)
{
    const PathResult result = evaluatePath(dump, expectation.path);
    if (!result.value)
        return result.error;
    if (holds(*result.value, expectation))
        return std::nullopt;
    return "actual " + quoteActual(*result.value);
}

} // namespace host
