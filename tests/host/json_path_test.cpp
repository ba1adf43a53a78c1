/*
 * Runs textual paths such as len:find:MainScene.children through parsePath and evaluatePath
 * against one hand-built dump, and compares the result as compact JSON or error text. Three tables
 * cover paths that resolve, paths that parse but lead nowhere, and paths the parser refuses. The
 * first two share evaluateToText; the last stops after parsing.
 */
#include "host/JsonPath.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

// Builds a scene node whose pos[0] is its number of children, so a query's result tells two nodes
// of one class apart.
JsonValue node(const std::string& className, std::vector<JsonValue> children = {})
{
    JsonValue out = JsonValue::object();
    out.set("class", className);
    JsonValue pos = JsonValue::array();
    pos.push(static_cast<double>(children.size()));
    pos.push(7.5);
    out.set("pos", pos);
    JsonValue list = JsonValue::array();
    for (auto& child : children)
        list.push(std::move(child));
    out.set("children", list);
    return out;
}

// A scene whose first Sprite, depth first, has one child; a later one none.
JsonValue sampleDump()
{
    JsonValue dump = JsonValue::object();
    JsonValue globals = JsonValue::object();
    JsonValue levels = JsonValue::array();
    for (int level : {3, 1, 4, 1, 5})
        levels.push(level);
    globals.set("current_levels", levels);
    globals.set("isMusicOn", true);
    dump.set("globals", globals);
    JsonValue audio = JsonValue::array();
    JsonValue call = JsonValue::object();
    call.set("file", "music.ogg");
    audio.push(call);
    dump.set("audio", audio);
    // Depth first the order is Scene, MainScene, Sprite, Label, Sprite, so find:Sprite gives the
    // inner Sprite with pos[0] 1. A search by levels would meet the outer one first and give 0.
    dump.set("scene", node("Scene", {node("MainScene", {node("Sprite", {node("Label")})}), node("Sprite")}));
    return dump;
}

// Gives each kind of failure its own prefix, so a row that fails to parse cannot pass for one that
// fails to evaluate.
std::string evaluateToText(const JsonValue& dump, const std::string& text)
{
    const PathParse parsed = parsePath(text);
    if (!parsed.path)
        return "parse error: " + parsed.error;
    const PathResult result = evaluatePath(dump, *parsed.path);
    return result.value ? toCompactJson(*result.value) : "error: " + result.error;
}

TEST(JsonPath, FollowsMembersIndicesAndQueries)
{
    const JsonValue dump = sampleDump();
    // A negative index counts from the end: with five levels, -1 is element 4 and -5 is element 0.
    const struct {
        const char* path;
        const char* value;
    } cases[] = {
        {"globals.isMusicOn", "true"},
        {"globals.current_levels[2]", "4"},
        {"globals.current_levels[-1]", "5"},
        {"globals.current_levels[-5]", "3"},
        {"audio[-1].file", "\"music.ogg\""},
        {"scene.children[0].class", "\"MainScene\""},
        {"scene.children[0].children[0].children[0].class", "\"Label\""},
        {"len:globals.current_levels", "5"},
        {"len:scene.children", "2"},
        {"len:globals", "2"},
        {"find:Sprite.pos[0]", "1"},
        {"find:Label.class", "\"Label\""},
        {"find:MainScene.children[0].class", "\"Sprite\""},
        {"len:find:MainScene.children", "1"},
        {"count:Sprite", "2"},
        {"count:Scene", "1"},
        {"count:Boss", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluateToText(dump, c.path), c.value) << c.path;
}

TEST(JsonPath, SaysWhichPartIsMissing)
{
    const JsonValue dump = sampleDump();
    // The message names the path only as far as the step that failed, so nothing.at.all reports
    // just nothing. An index is quoted as written, -6 and not -1.
    const struct {
        const char* path;
        const char* error;
    } cases[] = {
        {"globals.nothing", "error: no member globals.nothing"},
        {"nothing.at.all", "error: no member nothing"},
        {"globals.current_levels[5]", "error: no element globals.current_levels[5] (length 5)"},
        {"globals.current_levels[-6]", "error: no element globals.current_levels[-6] (length 5)"},
        {"globals.isMusicOn.x", "error: globals.isMusicOn is boolean, not an object"},
        {"globals[0]", "error: globals is object, not an array"},
        {"len:globals.isMusicOn", "error: globals.isMusicOn is boolean, which has no length"},
        {"find:Boss.pos", "error: no node of class Boss in the scene"},
        {"find:Sprite.texture", "error: no member find:Sprite.texture"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluateToText(dump, c.path), c.error) << c.path;
}

TEST(JsonPath, RefusesMalformedPaths)
{
    // An index is digits with at most a leading minus, so a blank or a plus is refused.
    for (const char* text : {"", "a..b", "a.", ".a", "a[", "a[x]", "a[1", "a]", "a[]", "find:", "count:", "count:A.b",
                             "len:", "len:a[", "a[1]b", "a[ 1]", "a[+1]", "len:len:a", "len:count:A"}) {
        EXPECT_FALSE(parsePath(text).path.has_value()) << text;
    }
}

} // namespace
} // namespace host
