/*
 * Parses the text of a path into a query with steps, and evaluates it against a dump held as a
 * JSON value. A plain path, as a.b[0], walks from the root; find: walks from the first scene node
 * of a class; count: counts the nodes of a class; len: measures what its inner path leads to.
 * Parsing does not need the dump, so a bad path shows before there is one. Both stages hand back
 * either a result or an error text, so the optional has to be checked before it is used.
 */
#include "host/JsonPath.hpp"

#include "engine/TextNumbers.hpp"

namespace host {

namespace {

// parsePath skips these prefixes by their lengths, 4, 5 and 6, written as numbers; a changed
// prefix needs its number changed there too.
constexpr const char* kLengthPrefix = "len:";
constexpr const char* kFindPrefix = "find:";
constexpr const char* kCountPrefix = "count:";

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Parses "[i]" at pos; leaves pos after the ']'.
std::optional<std::string> parseIndex(const std::string& text, std::size_t& pos, PathStep& step)
{
    // The caller has seen a '[' at pos. On an error pos and step stay as they were.
    const std::size_t close = text.find(']', pos);
    if (close == std::string::npos)
        return "missing ']'";
    const std::string digits = text.substr(pos + 1, close - pos - 1);
    const auto index = engine::readInteger<long long>(digits);
    if (!index)
        return "bad index '[" + digits + "]'";
    step.isIndex = true;
    step.index = *index;
    pos = close + 1;
    return std::nullopt;
}

std::optional<std::string> parseSteps(const std::string& text, std::vector<PathStep>& steps)
{
    std::size_t pos = 0;
    // True until the first step is read: the first name stands without a dot and later ones need
    // it, so a[0].b parses and a[0]b is refused. At the end it is still true for an empty text
    // alone.
    bool expectMember = true;
    while (pos < text.size()) {
        if (text[pos] == '[') {
            PathStep step;
            if (auto error = parseIndex(text, pos, step))
                return error;
            steps.push_back(step);
            expectMember = false;
            continue;
        }
        if (!expectMember) {
            if (text[pos] != '.')
                return "expected '.' or '[' at '" + text.substr(pos) + "'";
            if (++pos == text.size())
                return "the path ends with '.'";
        }
        // A ']' ends the name as well, so that a stray one is reported below and does not become
        // part of a member's name.
        const std::size_t end = text.find_first_of(".[]", pos);
        const std::string name = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Both a..b and a.[0] end up here, since the name stops right after the dot. So does a
        // path that begins with a dot.
        if (name.empty())
            return "empty member name";
        steps.push_back(PathStep{false, name, 0});
        pos = end == std::string::npos ? text.size() : end;
        if (pos < text.size() && text[pos] == ']')
            return "unexpected ']'";
        expectMember = false;
    }
    if (expectMember)
        return "empty path";
    return std::nullopt;
}

// Adds one step to the path walked so far, for the error messages. A negative index is shown as it
// was written, and a first member gets no dot before it.
std::string describeStep(const std::string& where, const PathStep& step)
{
    if (step.isIndex)
        return where + "[" + std::to_string(step.index) + "]";
    return where.empty() ? step.member : where + "." + step.member;
}

// Moves a pointer from value to value and copies just the one it ends at. Each step checks the
// type before it reads an element or a member, so a path that does not fit the dump gives a
// message that names the place. With no steps the result is start itself.
PathResult walk(const JsonValue& start, const std::vector<PathStep>& steps, std::string where)
{
    const JsonValue* current = &start;
    for (const auto& step : steps) {
        const std::string next = describeStep(where, step);
        const std::string here = where.empty() ? "the dump" : where;
        if (step.isIndex) {
            if (current->type() != JsonValue::Type::Array)
                return {std::nullopt, here + " is " + typeName(current->type()) + ", not an array"};
            const auto size = static_cast<long long>(current->items().size());
            // A negative index counts from the end: with a length of 3, -1 becomes 2 and -3
            // becomes 0, while -4 becomes -1 and is refused. An empty array refuses every index.
            const long long index = step.index < 0 ? size + step.index : step.index;
            if (index < 0 || index >= size)
                return {std::nullopt, "no element " + next + " (length " + std::to_string(size) + ")"};
            current = &current->items()[static_cast<std::size_t>(index)];
        } else {
            if (current->type() != JsonValue::Type::Object)
                return {std::nullopt, here + " is " + typeName(current->type()) + ", not an object"};
            const JsonValue* member = current->find(step.member);
            if (!member)
                return {std::nullopt, "no member " + next};
            current = member;
        }
        where = next;
    }
    return {*current, {}};
}

bool isNodeOfClass(const JsonValue& node, const std::string& className)
{
    // A class that is absent or is not a string means no match, not an error, so the search goes
    // on below such a node.
    const JsonValue* name = node.find("class");
    return name && name->type() == JsonValue::Type::String && name->asString() == className;
}

// Pre-order, children in drawing order, as the tree is drawn.
const JsonValue* findNode(const JsonValue& node, const std::string& className)
{
    if (isNodeOfClass(node, className))
        return &node;
    if (const JsonValue* children = node.find("children")) {
        for (const auto& child : children->items()) {
            // A match deep inside an earlier child wins over a later sibling.
            if (const JsonValue* found = findNode(child, className))
                return found;
        }
    }
    return nullptr;
}

long long countNodes(const JsonValue& node, const std::string& className)
{
    // The count goes on below a match, so a node inside another of the same class counts too.
    long long count = isNodeOfClass(node, className) ? 1 : 0;
    if (const JsonValue* children = node.find("children")) {
        for (const auto& child : children->items())
            count += countNodes(child, className);
    }
    return count;
}

PathResult evaluateLength(const JsonValue& root, const JsonPath& path)
{
    // parsePath sets inner whenever it sets the Length query, so the pointer is followed without a
    // check.
    PathResult inner = evaluatePath(root, *path.inner);
    if (!inner.value)
        return inner;
    const JsonValue& value = *inner.value;
    if (value.type() == JsonValue::Type::Array)
        return {JsonValue(static_cast<std::uint64_t>(value.items().size())), {}};
    if (value.type() == JsonValue::Type::Object)
        return {JsonValue(static_cast<std::uint64_t>(value.members().size())), {}};
    return {std::nullopt, path.inner->text + " is " + typeName(value.type()) + ", which has no length"};
}

} // namespace

PathParse parsePath(const std::string& text)
{
    JsonPath path;
    path.text = text;
    if (startsWith(text, kLengthPrefix)) {
        // Only arrays and objects have a length, so len: measures a plain or
        // a find: path; refusing the rest also keeps the parse from
        // recursing once per "len:".
        const std::string innerText = text.substr(4);
        if (startsWith(innerText, kLengthPrefix) || startsWith(innerText, kCountPrefix))
            return {std::nullopt,
                    "len: measures an array or an object, not " + innerText.substr(0, innerText.find(':') + 1)};
        // This recurses once at most: the inner text is now a plain or a find: path, and the code
        // for those does not call parsePath.
        PathParse inner = parsePath(innerText);
        if (!inner.path)
            return inner;
        path.query = JsonPath::Query::Length;
        path.inner = std::make_shared<JsonPath>(std::move(*inner.path));
        return {std::move(path), {}};
    }
    if (startsWith(text, kCountPrefix)) {
        path.query = JsonPath::Query::Count;
        path.className = text.substr(6);
        // A count has nothing to step into, so a dot or a bracket is refused here and not searched
        // for as part of a class name.
        if (path.className.empty() || path.className.find_first_of(".[]") != std::string::npos)
            return {std::nullopt, "count: needs a class name"};
        return {std::move(path), {}};
    }
    std::string rest = text;
    if (startsWith(text, kFindPrefix)) {
        path.query = JsonPath::Query::Find;
        const std::size_t end = text.find_first_of(".[", 5);
        path.className = text.substr(5, end == std::string::npos ? std::string::npos : end - 5);
        if (path.className.empty())
            return {std::nullopt, "find: needs a class name"};
        // With no steps the path stands for the node itself; parseSteps would refuse the empty
        // rest.
        if (end == std::string::npos)
            return {std::move(path), {}};
        // The dot is dropped and a bracket stays, since parseSteps expects a first name without a
        // dot: find:Plane.pos[0] leaves pos[0], and find:Plane[0] leaves [0].
        rest = text.substr(text[end] == '.' ? end + 1 : end);
    }
    if (auto error = parseSteps(rest, path.steps))
        return {std::nullopt, "bad path '" + text + "': " + *error};
    return {std::move(path), {}};
}

PathResult evaluatePath(const JsonValue& root, const JsonPath& path)
{
    switch (path.query) {
    case JsonPath::Query::Plain: return walk(root, path.steps, {});
    case JsonPath::Query::Length: return evaluateLength(root, path);
    case JsonPath::Query::Count: {
        // A dump without a scene has zero nodes of any class; find: reports an error in that case.
        const JsonValue* scene = root.find("scene");
        return {JsonValue(static_cast<std::int64_t>(scene ? countNodes(*scene, path.className) : 0)), {}};
    }
    case JsonPath::Query::Find: {
        const JsonValue* scene = root.find("scene");
        const JsonValue* node = scene ? findNode(*scene, path.className) : nullptr;
        if (!node)
            return {std::nullopt, "no node of class " + path.className + " in the scene"};
        // The prefix goes in as the place walked so far, so a message about a later step shows the
        // whole path.
        return walk(*node, path.steps, "find:" + path.className);
    }
    }
    return {std::nullopt, "unknown query"};
}

} // namespace host
