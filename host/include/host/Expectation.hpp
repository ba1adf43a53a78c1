// A scenario's assertion on the state dump, `expect PATH OP VALUE`, and its
// check against a dump.
#pragma once

#include "host/Json.hpp"
#include "host/JsonPath.hpp"

#include <optional>
#include <string>

namespace host {

struct Expectation {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    JsonPath path;
    Op op = Op::Equal;
    // A number, true, false, null or a string.
    JsonValue expected;
    // "PATH OP VALUE" as written, for messages.
    std::string text;
};

// Nothing when the expectation holds on dump; otherwise what was found
// instead ("actual 3", or why the path leads nowhere).
std::optional<std::string> checkExpectation(const JsonValue& dump, const Expectation& expectation);

} // namespace host
