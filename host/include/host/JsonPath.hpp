// Paths into the state dump, as scenario assertions name values:
//   globals.current_levels[2]   dotted members, [i] elements, [-1] the last
//   len:PATH                    the length of an array (members of an object)
//   find:CLASS[.PATH]           the first scene node of that class, depth
//                               first in drawing order, then PATH inside it
//   count:CLASS                 how many scene nodes have that class
#pragma once

#include "host/Json.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct PathStep {
    bool isIndex = false;
    std::string member;
    long long index = 0;
};

struct JsonPath {
    enum class Query { Plain, Length, Find, Count };
    Query query = Query::Plain;
    // The class of find: and count:.
    std::string className;
    // The steps of a plain path, or those after find:CLASS.
    std::vector<PathStep> steps;
    // The path len: measures.
    std::shared_ptr<JsonPath> inner;
    std::string text;
};

struct PathParse {
    std::optional<JsonPath> path;
    std::string error;
};
PathParse parsePath(const std::string& text);

struct PathResult {
    // Set when the path leads to a value.
    std::optional<JsonValue> value;
    // Why it does not, naming the part that is missing.
    std::string error;
};
PathResult evaluatePath(const JsonValue& root, const JsonPath& path);

} // namespace host
