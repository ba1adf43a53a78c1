#include "host/Script.hpp"

#include <gtest/gtest.h>

namespace host {
namespace {

using Kind = Command::Kind;

Command parseOne(const std::string& line)
{
    const ScriptParse parsed = parseScript(line, "s.txt");
    EXPECT_TRUE(parsed.script) << line << ": " << parsed.error;
    if (!parsed.script || parsed.script->commands.size() != 1)
        return {};
    return parsed.script->commands[0];
}

TEST(ScriptParser, ReadsEveryCommand)
{
    const struct {
        const char* line;
        Kind kind;
    } cases[] = {
        {"wait 10", Kind::Wait}, {"down 1 2", Kind::Down}, {"move 1.5 -2", Kind::Move}, {"up 3 4", Kind::Up},
        {"tap 240 400", Kind::Tap}, {"drag 0 0 10 20 4", Kind::Drag}, {"back", Kind::Back},
        {"background", Kind::Background}, {"foreground", Kind::Foreground}, {"surface", Kind::Surface},
        {"screenshot out.png", Kind::Screenshot}, {"dump state.json", Kind::Dump},
        {"expect frame == 3", Kind::Expect}, {"log hello", Kind::Log}, {"quit", Kind::Quit},
        {"confirm yes", Kind::Confirm}, {"  wait   0  ", Kind::Wait}, {"key left down", Kind::Key},
        {"pad a down", Kind::Pad}, {"pad stick 0.5 -1", Kind::PadStick},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseOne(c.line).kind, c.kind) << c.line;
}

TEST(ScriptParser, KeepsArguments)
{
    const Command drag = parseOne("drag 10 20.5 -30 40 6");
    EXPECT_EQ(drag.x1, 10.0f);
    EXPECT_EQ(drag.y1, 20.5f);
    EXPECT_EQ(drag.x2, -30.0f);
    EXPECT_EQ(drag.y2, 40.0f);
    EXPECT_EQ(drag.frames, 6u);
    EXPECT_EQ(parseOne("log  two  words # not a comment").text, "two  words # not a comment");
    EXPECT_EQ(parseOne("screenshot shots/my shot.png").text, "shots/my shot.png");
    EXPECT_EQ(parseOne("confirm no").answer, ExitAnswer::No);
    EXPECT_EQ(parseOne("confirm yes").answer, ExitAnswer::Yes);
    EXPECT_EQ(parseOne("confirm none").answer, ExitAnswer::Unavailable);
    const struct {
        const char* line;
        engine::KeyCode key;
        bool down;
    } keys[] = {
        {"key left down", engine::KeyCode::Left, true}, {"key right up", engine::KeyCode::Right, false},
        {"key up down", engine::KeyCode::Up, true},     {"key down up", engine::KeyCode::Down, false},
        {"key w down", engine::KeyCode::W, true},       {"key a down", engine::KeyCode::A, true},
        {"key s down", engine::KeyCode::S, true},       {"key d down", engine::KeyCode::D, true},
        {"key space down", engine::KeyCode::Space, true}, {"key t up", engine::KeyCode::T, false},
        {"key p down", engine::KeyCode::P, true},       {"key q up", engine::KeyCode::Q, false},
        {"key z down", engine::KeyCode::Z, true},
    };
    for (const auto& k : keys) {
        const Command command = parseOne(k.line);
        EXPECT_EQ(command.key, k.key) << k.line;
        EXPECT_EQ(command.keyDown, k.down) << k.line;
    }
    const struct {
        const char* line;
        engine::PadButton button;
        bool down;
    } pads[] = {
        {"pad a down", engine::PadButton::A, true},         {"pad b up", engine::PadButton::B, false},
        {"pad x down", engine::PadButton::X, true},         {"pad y down", engine::PadButton::Y, true},
        {"pad start down", engine::PadButton::Start, true}, {"pad back down", engine::PadButton::Back, true},
        {"pad up down", engine::PadButton::Up, true},       {"pad down up", engine::PadButton::Down, false},
        {"pad left down", engine::PadButton::Left, true},   {"pad right up", engine::PadButton::Right, false},
    };
    for (const auto& p : pads) {
        const Command command = parseOne(p.line);
        EXPECT_EQ(command.padButton, p.button) << p.line;
        EXPECT_EQ(command.keyDown, p.down) << p.line;
    }
    const Command stick = parseOne("pad stick -1 0.25");
    EXPECT_EQ(stick.x1, -1.0f);
    EXPECT_EQ(stick.y1, 0.25f);

    const Command expect = parseOne("expect find:MainScene.pos[0] >= 1.5");
    EXPECT_EQ(expect.expect.op, Expectation::Op::GreaterEqual);
    EXPECT_EQ(expect.expect.path.query, JsonPath::Query::Find);
    EXPECT_EQ(expect.expect.expected.asNumber(), 1.5);
    EXPECT_EQ(expect.expect.text, "find:MainScene.pos[0] >= 1.5");
    EXPECT_EQ(parseOne("expect a == word").expect.expected.asString(), "word");
    EXPECT_EQ(parseOne("expect a == \"two words\"").expect.expected.asString(), "two words");
    EXPECT_EQ(parseOne("expect a == \"12\"").expect.expected.type(), JsonValue::Type::String);
    EXPECT_EQ(parseOne("expect a != null").expect.expected.type(), JsonValue::Type::Null);
    EXPECT_EQ(parseOne("expect a == false").expect.expected.type(), JsonValue::Type::Bool);
}

TEST(ScriptParser, SkipsCommentsAndCountsLines)
{
    const ScriptParse parsed = parseScript("# header\n\n  # indented comment\nwait 1\r\n\nquit\n", "s.txt");
    ASSERT_TRUE(parsed.script);
    ASSERT_EQ(parsed.script->commands.size(), 2u);
    EXPECT_EQ(parsed.script->commands[0].line, 4);
    EXPECT_EQ(parsed.script->commands[1].line, 6);
}

TEST(ScriptParser, NamesTheLineOfTheFirstError)
{
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 1", "unknown command 'jump'"},
        {"wait", "usage: wait FRAMES"},
        {"wait 1 2", "usage: wait FRAMES"},
        {"wait -1", "bad frame count '-1' (a whole number)"},
        {"wait 1.5", "bad frame count '1.5' (a whole number)"},
        {"wait 99999999999999999999", "frame count '99999999999999999999' is too large"},
        {"tap 1", "usage: tap X Y"},
        {"tap 1 y", "bad number 'y'"},
        {"down nan 1", "bad number 'nan'"},
        {"move 1e999 1", "bad number '1e999'"},
        {"tap 1e308 1", "coordinate '1e308' is out of range (at most 100000000 either way)"},
        {"drag 0 0 1 -100000001 5", "coordinate '-100000001' is out of range (at most 100000000 either way)"},
        {"\v", "control character 0x0B in the line"},
        {"wait\f1", "control character 0x0C in the line"},
        {"log bell\a", "control character 0x07 in the line"},
        {"expect len:len:list == 1", "len: measures an array or an object, not len:"},
        {"drag 0 0 1 1 0", "frame count must be at least 1"},
        {"drag 0 0 1 1", "usage: drag X1 Y1 X2 Y2 FRAMES"},
        {"back now", "usage: back"},
        {"screenshot", "usage: screenshot FILE.png"},
        {"dump", "usage: dump FILE.json"},
        {"confirm maybe", "usage: confirm yes|no|none"},
        {"key left", "usage: key NAME down|up"},
        {"key left held", "usage: key NAME down|up"},
        {"key f1 down", "unknown key 'f1' (left right up down space, or a letter a to z)"},
        {"pad a", "usage: pad a|b|x|y|start|back|up|down|left|right down|up, or pad stick X Y"},
        {"pad a held", "usage: pad a|b|x|y|start|back|up|down|left|right down|up, or pad stick X Y"},
        {"pad stick 1", "usage: pad a|b|x|y|start|back|up|down|left|right down|up, or pad stick X Y"},
        {"pad z down", "unknown pad button 'z' (one of a b x y start back up down left right)"},
        {"pad stick 1.01 0", "the stick tilts from -1 to 1 along each axis"},
        {"pad stick 0 -2", "the stick tilts from -1 to 1 along each axis"},
        {"pad stick 0 nan", "bad number 'nan'"},
        {"expect a ==", "usage: expect PATH OP VALUE"},
        {"expect a = 1", "unknown operator '=' (one of == != < <= > >=)"},
        {"expect a.. == 1", "bad path 'a..': empty member name"},
        {"expect a < true", "'<' compares numbers and words, not true"},
        {"expect a == two words", "the value 'two words' has spaces; put it in double quotes"},
        {"expect a == \"open", "unterminated string \"open"},
    };
    for (const auto& c : cases) {
        const ScriptParse parsed = parseScript(std::string("wait 1\n# note\n") + c.line + "\nquit\n", "dir/s.txt");
        EXPECT_FALSE(parsed.script) << c.line;
        EXPECT_EQ(parsed.error, std::string("dir/s.txt:3: ") + c.error) << c.line;
    }
}

TEST(ScriptParser, RefusesDeeplyNestedLengths)
{
    std::string path;
    for (int i = 0; i < 30000; ++i)
        path += "len:";
    const ScriptParse parsed = parseScript("expect " + path + "list == 1\n", "s.txt");
    EXPECT_EQ(parsed.error, "s.txt:1: len: measures an array or an object, not len:");
}

TEST(ScriptParser, ReadsOnlyARegularFile)
{
    EXPECT_EQ(loadScript("/nonexistent/script.txt").error, "script /nonexistent/script.txt is missing");
    EXPECT_EQ(loadScript("/tmp").error, "script /tmp is a folder");
    EXPECT_EQ(loadScript("/dev/zero").error, "script /dev/zero is not a regular file");
}

JsonValue sampleDump()
{
    JsonValue dump = JsonValue::object();
    dump.set("frame", 12);
    dump.set("x", 0.3f);
    dump.set("name", "MainScene");
    dump.set("flag", false);
    dump.set("none", nullptr);
    JsonValue list = JsonValue::array();
    list.push(1);
    dump.set("list", list);
    return dump;
}

std::optional<std::string> check(const std::string& expectation)
{
    const Command command = parseOne("expect " + expectation);
    return checkExpectation(sampleDump(), command.expect);
}

TEST(ScriptExpect, ComparesByType)
{
    for (const char* holds : {"frame == 12", "frame != 13", "frame < 13", "frame <= 12", "frame > 11", "frame >= 12",
                              "x == 0.3", "x == 0.30005", "x != 0.3002", "name == MainScene", "name != Sprite",
                              "name < Nothing", "flag == false", "flag != true", "none == null",
                              "name != 12", "frame != \"12\"", "list != null", "len:list == 1"}) {
        EXPECT_EQ(check(holds), std::nullopt) << holds;
    }
}

TEST(ScriptExpect, TellsTheActualValueWhenItFails)
{
    const struct {
        const char* expectation;
        const char* failure;
    } cases[] = {
        {"frame == 13", "actual 12"},
        {"frame > 12", "actual 12"},
        {"x == 0.3002", "actual 0.3"},
        {"name == Sprite", "actual \"MainScene\""},
        {"frame == \"12\"", "actual 12"},
        {"name > 3", "actual \"MainScene\""},
        {"flag == true", "actual false"},
        {"none != null", "actual null"},
        {"list == 1", "actual [1] (array)"},
        {"missing == 1", "no member missing"},
        {"missing != 1", "no member missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.expectation).value_or("(held)"), c.failure) << c.expectation;
}

} // namespace
} // namespace host
