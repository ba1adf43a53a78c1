/*
 * Feeds script lines to the parser and checks the typed command, the exact error text or the
 * verdict on a JSON dump that comes out. The tests of good lines go mostly through parseOne, then
 * as<T> to look at a command's fields or reads<T> to ask only for its type. Both search in one of
 * two places, since some types sit directly in Command::action and others one level deeper, in an
 * Input held there. The expectation tests parse with as<Expectation> too and judge the result
 * against the fixed values of sampleDump. Cases stand in tables, with the script text streamed
 * into most failure messages so that a broken row can be told.
 */
#include "host/ScriptParser.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

namespace host {
namespace {

Command parseOne(const std::string& line)
{
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so compiles
    // only in functions returning void. The test goes on after a failed parse, hence the guard
    // before commands[0], which also covers an empty list.
    const ScriptParse parsed = parseScript(line, "s.txt");
    EXPECT_TRUE(parsed.script) << line << ": " << parsed.error;
    if (!parsed.script || parsed.script->commands.size() != 1)
        return {};
    return parsed.script->commands[0];
}

// What line holds, as a T: a command of its own or an input.
template <class T>
T as(const std::string& line)
{
    const Command command = parseOne(line);
    const T* held = nullptr;
    // Input can be built from T when T is one of its alternatives, and that picks the level to
    // search. It must be decided at compile time: get_if for a type the variant does not list does
    // not compile, so the other branch has to be discarded for each T.
    if constexpr (std::is_constructible_v<Input, T>) {
        if (const auto* input = std::get_if<Input>(&command.action))
            held = std::get_if<T>(input);
    } else {
        held = std::get_if<T>(&command.action);
    }
    // A wrong type is recorded as a failure and an empty T handed back, so the rows after it still
    // run. This needs T to be default constructible.
    if (!held) {
        ADD_FAILURE() << line << " reads as another command";
        return T{};
    }
    // Returned by value, as held points into the local command.
    return *held;
}

// Tells a wrong type by returning false, where as<T> adds a failure itself. Each instantiation is
// a plain function with the same signature, so a table can carry one per row as a function
// pointer.
template <class T>
bool reads(const std::string& line)
{
    const Command command = parseOne(line);
    if constexpr (std::is_constructible_v<Input, T>) {
        const auto* input = std::get_if<Input>(&command.action);
        return input && std::holds_alternative<T>(*input);
    } else {
        return std::holds_alternative<T>(command.action);
    }
}

TEST(ScriptParser, ReadsEveryCommand)
{
    // The row with extra blanks shows that spaces around and between words do not count, and that
    // a wait of 0 frames is accepted, unlike a drag of 0 frames.
    const struct {
        const char* line;
        bool (*reads)(const std::string&);
    } cases[] = {
        {"wait 10", reads<Wait>},
        {"down 1 2", reads<Touch>},
        {"move 1.5 -2", reads<Touch>},
        {"up 3 4", reads<Touch>},
        {"tap 240 400", reads<Tap>},
        {"drag 0 0 10 20 4", reads<Drag>},
        {"back", reads<Signal>},
        {"background", reads<Signal>},
        {"foreground", reads<Signal>},
        {"surface", reads<Signal>},
        {"screenshot out.png", reads<Screenshot>},
        {"dump state.json", reads<Dump>},
        {"expect frame == 3", reads<Expectation>},
        {"log hello", reads<Log>},
        {"quit", reads<Quit>},
        {"confirm yes", reads<Confirm>},
        {"  wait   0  ", reads<Wait>},
        {"key left down", reads<KeyChange>},
        {"pad a down", reads<PadButtonChange>},
        {"pad stick 0.5 -1", reads<StickTilt>},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.reads(c.line)) << c.line;
}

TEST(ScriptParser, KeepsArguments)
{
    // The numbers here, 20.5 among them, are exact in binary, so floats can be compared with ==
    // and need no tolerance.
    const Drag drag = as<Drag>("drag 10 20.5 -30 40 6");
    EXPECT_EQ(drag.from.x, 10.0f);
    EXPECT_EQ(drag.from.y, 20.5f);
    EXPECT_EQ(drag.to.x, -30.0f);
    EXPECT_EQ(drag.to.y, 40.0f);
    EXPECT_EQ(drag.frames, 6u);
    // The text starts at the first word after the command, so the two blanks behind log go, while
    // the inner double blank stays. A # further along the line belongs to the text; it opens a
    // comment only as the first thing on a line.
    EXPECT_EQ(as<Log>("log  two  words # not a comment").text, "two  words # not a comment");
    EXPECT_EQ(as<Screenshot>("screenshot shots/my shot.png").file, "shots/my shot.png");
    EXPECT_EQ(as<Dump>("dump state.json").file, "state.json");
    EXPECT_EQ(as<Confirm>("confirm no").answer, ExitAnswer::No);
    EXPECT_EQ(as<Confirm>("confirm yes").answer, ExitAnswer::Yes);
    EXPECT_EQ(as<Confirm>("confirm none").answer, ExitAnswer::Unavailable);
    const struct {
        const char* line;
        Touch::Phase phase;
    } touches[] = {{"down 1 2", Touch::Phase::Down}, {"move 1 2", Touch::Phase::Move}, {"up 1 2", Touch::Phase::Up}};
    for (const auto& t : touches)
        EXPECT_EQ(as<Touch>(t.line).phase, t.phase) << t.line;
    const struct {
        const char* line;
        Signal signal;
    } signals[] = {{"back", Signal::Back},
                   {"background", Signal::Background},
                   {"foreground", Signal::Foreground},
                   {"surface", Signal::Surface},
                   {"pause", Signal::Pause}};
    for (const auto& g : signals)
        EXPECT_EQ(as<Signal>(g.line), g.signal) << g.line;
    // The key's name comes first and the direction second, so "key up down" presses Up and "key
    // down up" releases Down. Two names, enter and return, lead to the same key code.
    const struct {
        const char* line;
        engine::KeyCode key;
        bool down;
    } keys[] = {
        {"key left down", engine::KeyCode::Left, true},
        {"key right up", engine::KeyCode::Right, false},
        {"key up down", engine::KeyCode::Up, true},
        {"key down up", engine::KeyCode::Down, false},
        {"key w down", engine::KeyCode::W, true},
        {"key a down", engine::KeyCode::A, true},
        {"key s down", engine::KeyCode::S, true},
        {"key d down", engine::KeyCode::D, true},
        {"key space down", engine::KeyCode::Space, true},
        {"key t up", engine::KeyCode::T, false},
        {"key p down", engine::KeyCode::P, true},
        {"key q up", engine::KeyCode::Q, false},
        {"key z down", engine::KeyCode::Z, true},
        {"key escape down", engine::KeyCode::Escape, true},
        {"key return down", engine::KeyCode::Return, true},
        {"key enter up", engine::KeyCode::Return, false},
        {"key backspace down", engine::KeyCode::Backspace, true},
        {"key f1 down", engine::KeyCode::F1, true},
        {"key f11 up", engine::KeyCode::F11, false},
    };
    for (const auto& k : keys) {
        const KeyChange change = as<KeyChange>(k.line);
        EXPECT_EQ(change.key, k.key) << k.line;
        EXPECT_EQ(change.down, k.down) << k.line;
    }
    // The words back, up and down are button names here by their position, although a bare "back"
    // is a Signal and the last word of a row is the direction.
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
        const PadButtonChange change = as<PadButtonChange>(p.line);
        EXPECT_EQ(change.button, p.button) << p.line;
        EXPECT_EQ(change.down, p.down) << p.line;
    }
    const StickTilt stick = as<StickTilt>("pad stick -1 0.25");
    EXPECT_EQ(stick.tilt.x, -1.0f);
    EXPECT_EQ(stick.tilt.y, 0.25f);

    // The find: prefix ends up in the path's query, while text keeps everything after "expect" as
    // it was written, prefix included.
    const Expectation expect = as<Expectation>("expect find:MainScene.pos[0] >= 1.5");
    EXPECT_EQ(expect.op, Expectation::Op::GreaterEqual);
    EXPECT_EQ(expect.path.query, JsonPath::Query::Find);
    EXPECT_EQ(expect.expected.asNumber(), 1.5);
    EXPECT_EQ(expect.text, "find:MainScene.pos[0] >= 1.5");
    EXPECT_EQ(as<Expectation>("expect a == word").expected.asString(), "word");
    EXPECT_EQ(as<Expectation>("expect a == \"two words\"").expected.asString(), "two words");
    // Quotes force a string: 12 in quotes keeps the type String, where a bare 12 would be a
    // number. Bare null and false get types of their own instead of being words.
    EXPECT_EQ(as<Expectation>("expect a == \"12\"").expected.type(), JsonValue::Type::String);
    EXPECT_EQ(as<Expectation>("expect a != null").expected.type(), JsonValue::Type::Null);
    EXPECT_EQ(as<Expectation>("expect a == false").expected.type(), JsonValue::Type::Bool);
    // Only decimal numbers are numbers; anything else is a word.
    EXPECT_EQ(as<Expectation>("expect a == 1e3").expected.asNumber(), 1000.0);
    EXPECT_EQ(as<Expectation>("expect a == 0x10").expected.asString(), "0x10");
    EXPECT_EQ(as<Expectation>("expect a == +5").expected.asString(), "+5");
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
    // The texts also fix which check speaks first. 1e999 overflows a double and is a bad number,
    // whereas 1e308 is a valid number and fails only the range check. -100000001 lies one past the
    // limit.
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
        {"tap 0x10 1", "bad number '0x10'"},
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
        {"key f2 down",
         "unknown key 'f2' (left right up down space escape return backspace f1 f11 enter, or a letter a to z)"},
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
    // A parser calling itself once per prefix would go 30000 calls deep on this line. The answer
    // has to be the same refusal that two prefixes in a row get.
    std::string path;
    for (int i = 0; i < 30000; ++i)
        path += "len:";
    const ScriptParse parsed = parseScript("expect " + path + "list == 1\n", "s.txt");
    EXPECT_EQ(parsed.error, "s.txt:1: len: measures an array or an object, not len:");
}

TEST(ScriptParser, ReadsOnlyARegularFile)
{
    // No line has been parsed at this point, so the errors carry no line number. /dev/zero never
    // ends, so its kind has to be checked before reading; a read to its end would not return.
    EXPECT_EQ(loadScript("/nonexistent/script.txt").error, "script /nonexistent/script.txt is missing");
    EXPECT_EQ(loadScript("/tmp").error, "script /tmp is a folder");
    EXPECT_EQ(loadScript("/dev/zero").error, "script /dev/zero is not a regular file");
}

// Has a member of each kind the comparisons tell apart: numbers, a string, a bool, a null and an
// array. x is set from a float, and 0.3f is about 0.300000012, so "x == 0.3" can hold only with
// some tolerance.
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

// Gives nullopt when the expectation holds, otherwise the reason it failed. The text passes
// through the real parser, so operators and value types are those a script would get.
std::optional<std::string> check(const std::string& expectation)
{
    return checkExpectation(sampleDump(), as<Expectation>("expect " + expectation));
}

TEST(ScriptExpect, ComparesByType)
{
    // The tolerance lies between two rows: 0.30005 is 0.00005 from x and counts as equal, 0.3002
    // is 0.0002 away and does not. Values of different types are unequal, so 12 differs from "12".
    // Words are ordered as text, MainScene before Nothing.
    for (const char* holds :
         {"frame == 12", "frame != 13", "frame < 13", "frame <= 12", "frame > 11", "frame >= 12", "x == 0.3",
          "x == 0.30005", "x != 0.3002", "name == MainScene", "name != Sprite", "name < Nothing", "flag == false",
          "flag != true", "none == null", "name != 12", "frame != \"12\"", "list != null", "len:list == 1"}) {
        EXPECT_EQ(check(holds), std::nullopt) << holds;
    }
}

TEST(ScriptExpect, TellsTheActualValueWhenItFails)
{
    // A missing member fails == and != alike, so a misspelt path cannot pass as "not equal". An
    // ordering between different types, such as name > 3, fails as well and shows the actual
    // value.
    const struct {
        const char* expectation;
        const char* failure;
    } cases[] = {
        {"frame == 13", "actual 12"},          {"frame > 12", "actual 12"},
        {"x == 0.3002", "actual 0.3"},         {"name == Sprite", "actual \"MainScene\""},
        {"frame == \"12\"", "actual 12"},      {"name > 3", "actual \"MainScene\""},
        {"flag == true", "actual false"},      {"none != null", "actual null"},
        {"list == 1", "actual [1] (array)"},   {"missing == 1", "no member missing"},
        {"missing != 1", "no member missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.expectation).value_or("(held)"), c.failure) << c.expectation;
}

} // namespace
} // namespace host
