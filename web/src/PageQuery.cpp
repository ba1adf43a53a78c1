/*
 * Turns the address's query text into a PageQuery. parsePageQuery cuts the text into name=value
 * parts, take matches each name to its field, and the two readers check the value before storing
 * it. A Problem travels back up as the message, and the first one ends the parse.
 */
#include "PageQuery.hpp"

#include "host/Session.hpp"

#include "engine/TextNumbers.hpp"

#include <algorithm>
#include <limits>

namespace web {

namespace {

// What went wrong with one name=value of the query, or nothing.
using Problem = std::optional<std::string>;

// For frames=x the page's whole line becomes "The address asks for frames=x: frames takes a whole
// number of frames."
Problem takes(std::string_view name, std::string_view value, std::string_view what)
{
    return std::string(name) + "=" + std::string(value) + ": " + std::string(name) + " takes " + std::string(what);
}

// 1 or nothing after the name switches it on, 0 off.
Problem readSwitch(std::string_view name, std::string_view value, bool& to)
{
    if (value.empty() || value == "1" || value == "0") {
        to = value != "0";
        return std::nullopt;
    }
    return takes(name, value, "1 or 0");
}

// The cast to T is unchecked, so the caller's range must fit T. For frames the minimum 0 keeps
// negative numbers out of the unsigned field.
template <typename T>
Problem readInteger(std::string_view name, std::string_view value, std::int64_t minimum, std::int64_t maximum,
                    std::string_view what, std::optional<T>& to)
{
    const auto number = engine::readInteger(value, minimum, maximum);
    if (!number)
        return takes(name, value, what);
    to = T(*number);
    return std::nullopt;
}

Problem take(PageQuery& query, std::string_view name, std::string_view value)
{
    if (name == "level")
        return readInteger(name, value, host::kFirstLevel, host::kLastLevel,
                           "a level from " + std::to_string(host::kFirstLevel) + " to " +
                               std::to_string(host::kLastLevel),
                           query.level);
    if (name == "seed")
        return readInteger(name, value, std::numeric_limits<long>::min(), std::numeric_limits<long>::max(),
                           "a whole number", query.seed);
    if (name == "frames")
        return readInteger(name, value, 0, std::numeric_limits<std::int64_t>::max(), "a whole number of frames",
                           query.frames);
    if (name == "autoplay")
        return readSwitch(name, value, query.autoplay);
    if (name == "fast")
        return readSwitch(name, value, query.fast);
    // An unknown name is no problem, whatever its value.
    return std::nullopt;
}

} // namespace

PageQueryParse parsePageQuery(std::string_view text)
{
    if (text.starts_with('?'))
        text.remove_prefix(1);
    PageQuery query;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view part = text.substr(0, end);
        // Skips the '&' too, but not past the end. For "level=3&fast" the first pass takes 7
        // characters and drops 8; the second drops the last 4 and the loop ends.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (part.empty())
            continue;
        // Without '=' the whole part is the name and the value is empty, so a bare "fast" switches
        // it on. Only the first '=' divides.
        const std::size_t equals = std::min(part.find('='), part.size());
        const std::string_view value = part.substr(std::min(equals + 1, part.size()));
        if (const Problem problem = take(query, part.substr(0, equals), value))
            return {std::nullopt, "The address asks for " + *problem + "."};
    }
    return {query, {}};
}

} // namespace web
