#include "host/Recorder.hpp"
#include "host/Script.hpp"
#include "host/SessionStart.hpp"
#include "host/StateDump.hpp"

#include "app/GameApp.hpp"

#include "engine/Settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace host {
namespace {

using Kind = Command::Kind;

Command input(Kind kind, float x = 0, float y = 0)
{
    Command command;
    command.kind = kind;
    command.x1 = x;
    command.y1 = y;
    return command;
}

Command key(engine::KeyCode code, bool down)
{
    Command command = input(Kind::Key);
    command.key = code;
    command.keyDown = down;
    return command;
}

JsonValue endState(std::uint64_t frame, bool withBattle)
{
    JsonValue globals = JsonValue::object();
    globals.set("CurrentLevel", withBattle ? 2 : 0);
    globals.set("current_Gold", 120);
    JsonValue levels = JsonValue::array();
    for (int level : {1, 0, 3, 0, 0})
        levels.push(level);
    globals.set("current_levels", levels);
    JsonValue dump = JsonValue::object();
    dump.set("frame", frame);
    dump.set("globals", globals);
    if (!withBattle) {
        dump.set("battle", nullptr);
        return dump;
    }
    JsonValue plane = JsonValue::object();
    plane.set("pos", jsonPair(240.5f, 300.25f));
    plane.set("blood", 30);
    plane.set("score", 5600);
    JsonValue battle = JsonValue::object();
    battle.set("plane", plane);
    dump.set("battle", battle);
    return dump;
}

Script reparsed(const std::string& text)
{
    ScriptParse parsed = parseScript(text, "rec.txt");
    EXPECT_TRUE(parsed.script) << parsed.error << "\n" << text;
    return parsed.script ? std::move(*parsed.script) : Script{};
}

// The commands of a script as lines without the expect lines, waits merged.
std::vector<std::string> timeline(const Script& script)
{
    std::vector<std::string> lines;
    std::uint64_t frame = 0;
    for (const Command& c : script.commands) {
        std::ostringstream line;
        line << frame << " ";
        switch (c.kind) {
        case Kind::Wait: frame += c.frames; continue;
        case Kind::Down: line << "down " << c.x1 << "," << c.y1; break;
        case Kind::Move: line << "move " << c.x1 << "," << c.y1; break;
        case Kind::Up: line << "up " << c.x1 << "," << c.y1; break;
        case Kind::Key: line << "key " << int(c.key) << (c.keyDown ? " down" : " up"); break;
        case Kind::Pad: line << "pad " << int(c.padButton) << (c.keyDown ? " down" : " up"); break;
        case Kind::PadStick: line << "stick " << c.x1 << "," << c.y1; break;
        case Kind::Confirm: line << "confirm " << int(c.answer); break;
        case Kind::Back: line << "back"; break;
        case Kind::Background: line << "background"; break;
        case Kind::Foreground: line << "foreground"; break;
        case Kind::Surface: line << "surface"; break;
        case Kind::Expect: line << "expect " << c.expect.text; break;
        default: line << "other"; break;
        }
        lines.push_back(line.str());
    }
    return lines;
}

TEST(Recorder, WritesEachInputAtItsFrameAndReadsBackTheSame)
{
    Recorder recorder("rec.txt", {});
    // Points a window's stretch gives, with no short decimal form.
    const float x = 480.0f * 317.0f / 733.0f;
    const float y = 800.0f - 800.0f * 411.0f / 1021.0f;
    recorder.record(0, input(Kind::Down, x, y));
    recorder.record(3, input(Kind::Move, x + 0.1f, y - 1e-3f));
    recorder.record(3, input(Kind::Up, -2.5f, 1e7f));
    recorder.record(10, key(engine::KeyCode::Q, true));
    recorder.record(10, key(engine::KeyCode::Space, false));
    recorder.record(11, input(Kind::Back));
    recorder.record(11, input(Kind::Background));
    recorder.record(12, input(Kind::Foreground));
    recorder.record(40, input(Kind::Surface));
    const Script script = reparsed(recorder.script(endState(50, false)));

    const std::vector<std::string> lines = timeline(script);
    const std::vector<std::string> inputs(lines.begin(), lines.begin() + 9);
    auto point = [](float a, float b) {
        std::ostringstream text;
        text << a << "," << b;
        return text.str();
    };
    EXPECT_EQ(inputs, (std::vector<std::string>{
                          "0 down " + point(x, y), "3 move " + point(x + 0.1f, y - 1e-3f), "3 up " + point(-2.5f, 1e7f),
                          "10 key " + std::to_string(int(engine::KeyCode::Q)) + " down",
                          "10 key " + std::to_string(int(engine::KeyCode::Space)) + " up", "11 back",
                          "11 background", "12 foreground", "40 surface"}));
    // The floats themselves, not their printed forms, must come back.
    ASSERT_EQ(script.commands[2].kind, Kind::Move);
    EXPECT_EQ(script.commands[0].x1, x);
    EXPECT_EQ(script.commands[0].y1, y);
    EXPECT_EQ(script.commands[2].x1, x + 0.1f);
    EXPECT_EQ(script.commands[2].y1, y - 1e-3f);
}

TEST(Recorder, EveryPointOfAStretchedWindowReadsBackAsTheSameFloat)
{
    Recorder recorder("rec.txt", {});
    std::vector<float> points;
    for (int pixel = 0; pixel < 1920; ++pixel)
        points.push_back(800.0f - 800.0f * (static_cast<float>(pixel) + 0.5f) / 1917.0f);
    for (float point : points)
        recorder.record(0, input(Kind::Move, point, point * 0.6f));
    const Script script = reparsed(recorder.script(endState(0, false)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(script.commands.at(i).x1, points[i]) << i;
        ASSERT_EQ(script.commands.at(i).y1, points[i] * 0.6f) << i;
    }
}

TEST(Recorder, EveryKeyTheWindowPassesOnHasAName)
{
    for (int code = 0; code < int(engine::kKeyCodeCount); ++code) {
        const auto key = static_cast<engine::KeyCode>(code);
        EXPECT_EQ(keyNamed(keyName(key)), key) << keyName(key);
    }
}

TEST(Recorder, WritesThePadsButtonsAndTheLastTiltOfEachFrame)
{
    Recorder recorder("rec.txt", {});
    Command press = input(Kind::Pad);
    press.padButton = engine::PadButton::Start;
    press.keyDown = true;
    recorder.record(5, press);
    // A controller's stream of tilts: the battle reads only the last of the
    // frame, and a tilt after another input still counts.
    const float tilt = 13107.0f / 32767.0f;
    recorder.record(5, input(Kind::PadStick, 0.25f, 0));
    recorder.record(5, input(Kind::PadStick, tilt, -1));
    recorder.record(6, input(Kind::PadStick, 0.5f, -1));
    press.keyDown = false;
    recorder.record(6, press);
    recorder.record(6, input(Kind::PadStick, 0, 0));
    const Script script = reparsed(recorder.script(endState(10, false)));
    const std::vector<std::string> lines = timeline(script);
    std::ostringstream tilted;
    tilted << "5 stick " << tilt << ",-1";
    const std::string start = std::to_string(int(engine::PadButton::Start));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"5 pad " + start + " down", tilted.str(), "6 stick 0.5,-1",
                                        "6 pad " + start + " up", "6 stick 0,0"}));
    EXPECT_EQ(script.commands.at(2).x1, tilt) << "read back as the same float";

    for (int code = 0; code < int(engine::kPadButtonCount); ++code) {
        const auto button = static_cast<engine::PadButton>(code);
        EXPECT_EQ(padButtonNamed(padButtonName(button)), button) << padButtonName(button);
    }
}

TEST(Recorder, PutsAnAnswerBeforeTheInputOrTheFrameThatAsked)
{
    Recorder recorder("rec.txt", {});
    recorder.record(30, input(Kind::Back));
    recorder.recordAnswer(30, ExitAnswer::No);
    // A question the frame itself asked: answered after frame 45 ran.
    recorder.recordAnswer(45, ExitAnswer::Unavailable);
    recorder.record(50, input(Kind::Back));
    recorder.record(50, input(Kind::Back));
    recorder.recordAnswer(50, ExitAnswer::Yes);
    const Script script = reparsed(recorder.script(endState(50, false)));
    const std::vector<std::string> lines = timeline(script);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"30 confirm " + std::to_string(int(ExitAnswer::No)), "30 back",
                                        "44 confirm " + std::to_string(int(ExitAnswer::Unavailable)), "50 back",
                                        "50 confirm " + std::to_string(int(ExitAnswer::Yes)), "50 back"}));
}

TEST(Recorder, EndsInExpectLinesOnTheFinalState)
{
    const struct {
        bool battle;
        std::vector<std::string> expects;
    } cases[] = {
        {false,
         {"70 expect frame == 70", "70 expect globals.CurrentLevel == 0", "70 expect globals.current_Gold == 120",
          "70 expect globals.current_levels[0] == 1", "70 expect globals.current_levels[1] == 0",
          "70 expect globals.current_levels[2] == 3", "70 expect globals.current_levels[3] == 0",
          "70 expect globals.current_levels[4] == 0", "70 expect battle == null"}},
        {true,
         {"70 expect frame == 70", "70 expect globals.CurrentLevel == 2", "70 expect globals.current_Gold == 120",
          "70 expect globals.current_levels[0] == 1", "70 expect globals.current_levels[1] == 0",
          "70 expect globals.current_levels[2] == 3", "70 expect globals.current_levels[3] == 0",
          "70 expect globals.current_levels[4] == 0", "70 expect battle.plane.score == 5600",
          "70 expect battle.plane.blood == 30", "70 expect battle.plane.pos[0] == 240.5",
          "70 expect battle.plane.pos[1] == 300.25"}},
    };
    for (const auto& c : cases) {
        Recorder recorder("rec.txt", {});
        recorder.record(12, input(Kind::Back));
        const std::vector<std::string> lines = timeline(reparsed(recorder.script(endState(70, c.battle))));
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.expects);
    }
}

TEST(Recorder, CarriesTheStartSoThatTheScriptSetsItUpAgain)
{
    SessionStart start;
    start.seed = -42;
    start.level = 6;
    start.settings = {{"current_Gold", 9999999}, {"isMusicOn", false}, {"current_levels3", -1}};
    // Lines a block must keep as they are: the block's own end marker,
    // comments, blanks, a carriage return, and no newline at the end.
    start.dataFiles = {{"level.xml", "<levels>\nEND\n# not a comment\n\n  wait 5\r\nEND1\n</levels>\n"},
                       {"string.xml", "<s/>"}};
    Recorder recorder("rec.txt", start);
    const Script script = reparsed(recorder.script(endState(0, false)));
    EXPECT_EQ(script.start.seed, -42);
    EXPECT_EQ(script.start.level, 6);
    EXPECT_EQ(script.start.settings, start.settings);
    ASSERT_EQ(script.start.dataFiles.size(), 2u);
    EXPECT_EQ(script.start.dataFiles[0].name, "level.xml");
    EXPECT_EQ(script.start.dataFiles[0].contents, start.dataFiles[0].contents);
    EXPECT_EQ(script.start.dataFiles[1].contents, "<s/>\n");
    EXPECT_EQ(timeline(script).front(), "0 expect frame == 0");
}

TEST(ScriptSetup, RefusesWhatCannotBeAStart)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\nseed 3\n", "s.txt:2: seed sets up the start; it goes before every other command"},
        {"seed x\n", "s.txt:1: bad seed 'x'"},
        {"seed 1\nseed 2\n", "s.txt:2: the seed is given twice"},
        {"level 0\n", "s.txt:1: level takes a level from 1 to 6, not 0"},
        {"level 7\n", "s.txt:1: level takes a level from 1 to 6, not 7"},
        {"level\n", "s.txt:1: usage: level N"},
        {"setting current_Gold\n", "s.txt:1: usage: setting KEY VALUE"},
        {"setting gold 5\n", "s.txt:1: unknown saved key 'gold'"},
        {"setting isAudioOn 1\n", "s.txt:1: setting isAudioOn takes true or false, not '1'"},
        {"setting current_Gold 2147483648\n",
         "s.txt:1: setting current_Gold takes a 32-bit whole number, not '2147483648'"},
        {"setting bombCounts 1\nsetting bombCounts 2\n", "s.txt:2: setting bombCounts is given twice"},
        {"data level.xml\n", "s.txt:1: usage: data FILE <<MARKER"},
        {"data level.xml <<\n", "s.txt:1: usage: data FILE <<MARKER"},
        {"data ../settings.xml <<END\nEND\n", "s.txt:1: data takes level.xml or string.xml, not '../settings.xml'"},
        {"# top\ndata level.xml <<END\n<levels/>\n", "s.txt:2: data level.xml has no line END to end it"},
        {"data string.xml <<A\nA\ndata string.xml <<B\nB\n", "s.txt:3: data string.xml is given twice"},
    };
    for (const auto& c : cases) {
        const ScriptParse parsed = parseScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
    // Lines after a block count on from its end.
    const ScriptParse parsed = parseScript("data level.xml <<X\na\nb\nX\nwait 1\n", "s.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    EXPECT_EQ(parsed.script->commands.at(0).line, 5);
}

class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string read(const std::string& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cb-saved-state-" + std::to_string(::getpid()));
};

TEST_F(SavedStateTest, PutsTheValuesAndTheFilesInPlaceAndKeepsOtherKeys)
{
    {
        engine::Settings before;
        before.setKnownKeys(GameApp::savedKeys());
        before.open((folder / "settings.xml").string());
        before.setValues({{"bombCounts", 7}, {"current_Gold", 1}});
    }
    SessionStart start;
    start.settings = {{"current_Gold", 500}, {"isAudioOn", false}};
    start.dataFiles = {{"level.xml", std::string("<levels>\0\n</levels>", 19)}};
    std::string error;
    ASSERT_TRUE(writeSavedState(start, folder.string(), error)) << error;

    engine::Settings after;
    after.open((folder / "settings.xml").string());
    EXPECT_EQ(after.getIntegerForKey("current_Gold", 0), 500);
    EXPECT_FALSE(after.getBoolForKey("isAudioOn", true));
    EXPECT_EQ(after.getIntegerForKey("bombCounts", 0), 7);
    EXPECT_EQ(read("level.xml"), start.dataFiles[0].contents);
    EXPECT_FALSE(std::filesystem::exists(folder / "string.xml"));

    EXPECT_FALSE(writeSavedState(start, (folder / "missing" / "deeper").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
} // namespace host
