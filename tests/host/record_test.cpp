/*
 * Checks that a session survives the trip through a script: inputs and answers go into a Recorder
 * with their frame numbers, script(dump) turns them into text that ends in expect lines, and
 * parseScript reads that text back. timeline() and describe() put the parsed commands in a
 * notation of their own for comparison. Further tests cover the start a script carries: the
 * parser's refusals, and writeSavedState, which puts settings and data files into a folder.
 */
#include "host/Recorder.hpp"
#include "host/ScriptParser.hpp"
#include "host/SessionStart.hpp"
#include "host/StateDump.hpp"

#include "app/GameApp.hpp"

#include "engine/Settings.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include <unistd.h>

namespace host {
namespace {

using Phase = Touch::Phase;

Input touch(Phase phase, float x = 0, float y = 0)
{
    return Touch{phase, {x, y}};
}

// Stands in for the dump of a finished run, with just the members the closing expect lines are
// read from. The battle part is either a plane with position, blood and score or an explicit null,
// and CurrentLevel is 2 or 0 to match.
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

// Parses a recording that must be valid. ASSERT_TRUE cannot be used in a function that returns a
// value, so a failure is noted with the whole script text and an empty Script is returned.
Script reparsed(const std::string& text)
{
    ScriptParse parsed = parseScript(text, "rec.txt");
    EXPECT_TRUE(parsed.script) << parsed.error << "\n" << text;
    return parsed.script ? std::move(*parsed.script) : Script{};
}

// An input in a form of its own, not the script's.
std::string describe(const Input& input)
{
    // Points are printed with the stream's default six digits, which is enough to tell inputs
    // apart but not to prove that a float came back exact; pointAt() serves for that.
    std::ostringstream text;
    if (const auto* t = std::get_if<Touch>(&input)) {
        // Indexed by the value of Touch::Phase, so the words must keep the enum's order. The same
        // holds for the signals below.
        const char* const phases[] = {"down", "move", "up"};
        text << phases[int(t->phase)] << " " << t->point.x << "," << t->point.y;
    } else if (const auto* key = std::get_if<KeyChange>(&input)) {
        text << "key " << int(key->key) << (key->down ? " down" : " up");
    } else if (const auto* pad = std::get_if<PadButtonChange>(&input)) {
        text << "pad " << int(pad->button) << (pad->down ? " down" : " up");
    } else if (const auto* stick = std::get_if<StickTilt>(&input)) {
        text << "stick " << stick->tilt.x << "," << stick->tilt.y;
    } else {
        const char* const signals[] = {"back", "background", "foreground", "surface"};
        text << signals[int(std::get<Signal>(input))];
    }
    return text.str();
}

// The commands of a script as lines, each after the frame it comes at,
// waits merged.
std::vector<std::string> timeline(const Script& script)
{
    // Waits add to the running frame and give no line of their own. Wait 3, back, wait 8, back
    // becomes "3 back" and "11 back".
    std::vector<std::string> lines;
    std::uint64_t frame = 0;
    for (const Command& c : script.commands) {
        if (const auto* wait = std::get_if<Wait>(&c.action)) {
            frame += wait->frames;
            continue;
        }
        std::ostringstream line;
        line << frame << " ";
        if (const auto* input = std::get_if<Input>(&c.action))
            line << describe(*input);
        else if (const auto* confirm = std::get_if<Confirm>(&c.action))
            line << "confirm " << int(confirm->answer);
        else if (const auto* expectation = std::get_if<Expectation>(&c.action))
            line << "expect " << expectation->text;
        else
            line << "other";
        lines.push_back(line.str());
    }
    return lines;
}

// The point of the touch or the tilt of the stick that command i is.
engine::Vec2 pointAt(const Script& script, std::size_t i)
{
    // Here i counts every command, waits included, unlike an index into timeline(). at() and
    // std::get throw on a wrong index or another kind of command, which fails the test.
    const Input& input = std::get<Input>(script.commands.at(i).action);
    if (const auto* stick = std::get_if<StickTilt>(&input))
        return stick->tilt;
    return std::get<Touch>(input).point;
}

TEST(Recorder, WritesEachInputAtItsFrameAndReadsBackTheSame)
{
    Recorder recorder("rec.txt", {});
    // Points a window's stretch gives, with no short decimal form.
    const float x = 480.0f * 317.0f / 733.0f;
    const float y = 800.0f - 800.0f * 411.0f / 1021.0f;
    recorder.record(0, touch(Phase::Down, x, y));
    recorder.record(3, touch(Phase::Move, x + 0.1f, y - 1e-3f));
    recorder.record(3, touch(Phase::Up, -2.5f, 1e7f));
    recorder.record(10, KeyChange{engine::KeyCode::Q, true});
    recorder.record(10, KeyChange{engine::KeyCode::Space, false});
    recorder.record(11, Signal::Back);
    recorder.record(11, Signal::Background);
    recorder.record(12, Signal::Foreground);
    recorder.record(40, Signal::Surface);
    const Script script = reparsed(recorder.script(endState(50, false)));

    const std::vector<std::string> lines = timeline(script);
    // The nine recorded inputs; the lines after them are the expects made from endState().
    const std::vector<std::string> inputs(lines.begin(), lines.begin() + 9);
    auto point = [](float a, float b) {
        std::ostringstream text;
        text << a << "," << b;
        return text.str();
    };
    EXPECT_EQ(inputs, (std::vector<std::string>{"0 down " + point(x, y), "3 move " + point(x + 0.1f, y - 1e-3f),
                                                "3 up " + point(-2.5f, 1e7f),
                                                "10 key " + std::to_string(int(engine::KeyCode::Q)) + " down",
                                                "10 key " + std::to_string(int(engine::KeyCode::Space)) + " up",
                                                "11 back", "11 background", "12 foreground", "40 surface"}));
    // The floats themselves, not their printed forms, must come back.
    EXPECT_EQ(pointAt(script, 0).x, x);
    EXPECT_EQ(pointAt(script, 0).y, y);
    // Command 1 is the wait of three frames, so the move is command 2.
    EXPECT_EQ(pointAt(script, 2).x, x + 0.1f);
    EXPECT_EQ(pointAt(script, 2).y, y - 1e-3f);
}

TEST(Recorder, EveryPointOfAStretchedWindowReadsBackAsTheSameFloat)
{
    Recorder recorder("rec.txt", {});
    std::vector<float> points;
    // One point for the centre of each pixel row in a window 1917 high, mapped to 800 units with y
    // upwards. Row 0 gives about 799.79; rows 1917 to 1919 lie past the edge and give small
    // negative values.
    for (int pixel = 0; pixel < 1920; ++pixel)
        points.push_back(800.0f - 800.0f * (static_cast<float>(pixel) + 0.5f) / 1917.0f);
    // All go in at frame 0, so no wait comes between them and command i is point i. It also shows
    // that moves in one frame are all kept, unlike tilts.
    for (float point : points)
        recorder.record(0, touch(Phase::Move, point, point * 0.6f));
    const Script script = reparsed(recorder.script(endState(0, false)));
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(pointAt(script, i).x, points[i]) << i;
        ASSERT_EQ(pointAt(script, i).y, points[i] * 0.6f) << i;
    }
}

TEST(Recorder, WritesEveryKeyTheWindowPassesOnAndEveryPadButton)
{
    Recorder recorder("rec.txt", {});
    std::vector<std::string> expected;
    // Each key code doubles as its frame number, and even codes go down while odd ones go up: code
    // 4 must come back as "4 key 4 down". Looping to the enum's count also brings in keys added
    // later.
    for (int code = 0; code < int(engine::kKeyCodeCount); ++code) {
        recorder.record(code, KeyChange{static_cast<engine::KeyCode>(code), code % 2 == 0});
        expected.push_back(std::to_string(code) + " key " + std::to_string(code) + (code % 2 == 0 ? " down" : " up"));
    }
    // The frame after the last key's, shared by all pad buttons. Here odd codes go down, so pad 1
    // reads "down" and pad 0 "up".
    const int padFrame = int(engine::kKeyCodeCount);
    for (int code = 0; code < int(engine::kPadButtonCount); ++code) {
        recorder.record(padFrame, PadButtonChange{static_cast<engine::PadButton>(code), code % 2 == 1});
        expected.push_back(std::to_string(padFrame) + " pad " + std::to_string(code) +
                           (code % 2 == 1 ? " down" : " up"));
    }
    const std::vector<std::string> lines = timeline(reparsed(recorder.script(endState(padFrame, false))));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

TEST(Recorder, WritesThePadsButtonsAndTheLastTiltOfEachFrame)
{
    Recorder recorder("rec.txt", {});
    recorder.record(5, PadButtonChange{engine::PadButton::Start, true});
    // A controller's stream of tilts: the battle reads only the last of the
    // frame, and a tilt after another input still counts.
    const float tilt = 13107.0f / 32767.0f;
    recorder.record(5, StickTilt{{0.25f, 0}});
    recorder.record(5, StickTilt{{tilt, -1}});
    // Kept although another tilt follows in frame 6, because the button change stands between
    // them; only tilts in an unbroken run are merged.
    recorder.record(6, StickTilt{{0.5f, -1}});
    recorder.record(6, PadButtonChange{engine::PadButton::Start, false});
    recorder.record(6, StickTilt{{0, 0}});
    const Script script = reparsed(recorder.script(endState(10, false)));
    const std::vector<std::string> lines = timeline(script);
    std::ostringstream tilted;
    tilted << "5 stick " << tilt << ",-1";
    const std::string start = std::to_string(int(engine::PadButton::Start));
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"5 pad " + start + " down", tilted.str(), "6 stick 0.5,-1",
                                        "6 pad " + start + " up", "6 stick 0,0"}));
    // Commands 0 and 1 are the wait of five frames and the button. The line text shows the tilt
    // only as 0.400006.
    EXPECT_EQ(pointAt(script, 2).x, tilt) << "read back as the same float";
}

TEST(Recorder, PutsAnAnswerBeforeTheInputOrTheFrameThatAsked)
{
    Recorder recorder("rec.txt", {});
    // The answer is recorded after the input that asked but written before it, since on replay the
    // confirm has to be in place when the back press raises the question.
    recorder.record(30, Signal::Back);
    recorder.recordAnswer(30, ExitAnswer::No);
    // A question the frame itself asked: answered after frame 45 ran.
    recorder.recordAnswer(45, ExitAnswer::Unavailable);
    // Two presses in one frame: the answer goes before the second, the last input when it was
    // recorded, and the first stays ahead of it.
    recorder.record(50, Signal::Back);
    recorder.record(50, Signal::Back);
    recorder.recordAnswer(50, ExitAnswer::Yes);
    const Script script = reparsed(recorder.script(endState(50, false)));
    const std::vector<std::string> lines = timeline(script);
    // With no input at frame 45 the answer moves back to 44, so that it stands before the wait in
    // which frame 45 runs.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"30 confirm " + std::to_string(int(ExitAnswer::No)), "30 back",
                                        "44 confirm " + std::to_string(int(ExitAnswer::Unavailable)), "50 back",
                                        "50 confirm " + std::to_string(int(ExitAnswer::Yes)), "50 back"}));
}

TEST(Recorder, EndsInExpectLinesOnTheFinalState)
{
    // Expect lines come in the recorder's own order: score is listed before blood although
    // endState() sets blood first. With a battle, four plane lines take the place of battle ==
    // null.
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
        // This input gives the one line skipped below, and puts the expects after a wait: 12
        // frames to the press, 58 more to frame 70.
        recorder.record(12, Signal::Back);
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
    // The first file has both END and END1 as lines of its own, so its block must be closed by a
    // marker that is neither.
    Recorder recorder("rec.txt", start);
    const Script script = reparsed(recorder.script(endState(0, false)));
    EXPECT_EQ(script.start.seed, -42);
    EXPECT_EQ(script.start.level, 6);
    EXPECT_EQ(script.start.settings, start.settings);
    ASSERT_EQ(script.start.dataFiles.size(), 2u);
    EXPECT_EQ(script.start.dataFiles[0].name, "level.xml");
    EXPECT_EQ(script.start.dataFiles[0].contents, start.dataFiles[0].contents);
    // A block is made of whole lines, so a file without a final newline comes back with one added.
    EXPECT_EQ(script.start.dataFiles[1].contents, "<s/>\n");
    // Seed, level, settings and data go into script.start and not into the commands, so the first
    // line is already an expect.
    EXPECT_EQ(timeline(script).front(), "0 expect frame == 0");
}

// A recording saved with Windows line ends replays as the one it came from:
// the same start and the same commands at the same frames; a data block's
// lines keep their carriage return, which the XML reader takes as a line end.
TEST(Recorder, ARecordingWithWindowsLineEndsReadsBackTheSame)
{
    SessionStart start;
    start.seed = 9;
    start.level = 2;
    start.settings = {{"current_Gold", 40}, {"isAudioOn", false}};
    start.dataFiles = {{"level.xml", "<levels>\n  <level id=\"1\"/>\n</levels>\n"}};
    Recorder recorder("rec.txt", start);
    recorder.record(4, touch(Phase::Down, 10.5f, 20));
    recorder.record(4, KeyChange{engine::KeyCode::Left, true});
    recorder.recordAnswer(9, ExitAnswer::Yes);
    recorder.record(9, Signal::Back);
    const std::string text = recorder.script(endState(30, true));
    std::string windows;
    for (const char c : text)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);

    const Script unix = reparsed(text);
    const Script crlf = reparsed(windows);
    EXPECT_EQ(timeline(crlf), timeline(unix));
    EXPECT_EQ(crlf.start.seed, 9);
    EXPECT_EQ(crlf.start.level, 2);
    EXPECT_EQ(crlf.start.settings, start.settings);
    ASSERT_EQ(crlf.start.dataFiles.size(), 1u);
    EXPECT_EQ(crlf.start.dataFiles[0].contents, "<levels>\r\n  <level id=\"1\"/>\r\n</levels>\r\n");
}

// A data file that holds a control character could not be read back from
// the recording's data block, so no such recording is written.
TEST(Recorder, RefusesToCarryADataFileWithAControlCharacter)
{
    SessionStart start;
    start.dataFiles = {{"string.xml", "<s>\n<t>bell\a</t>\n</s>\n"}};
    std::string error;
    EXPECT_FALSE(Recorder("rec.txt", start).write(endState(0, false), error));
    EXPECT_EQ(error, "cannot write the recording rec.txt: its string.xml holds control character 0x07 on its line 2, "
                     "which a script cannot carry");
}

TEST(ScriptSetup, RefusesWhatCannotBeAStart)
{
    // Lines are counted from 1. A block with no end is reported at its data line, a control
    // character at the line that holds it. 2147483648 is one more than a signed 32-bit integer
    // holds. The tab before x is let through, as the error names 0x7F.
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
        {"data level.xml <<END\n<levels>\n <level id=\"1\x01\"/>\r\nEND\n",
         "s.txt:3: control character 0x01 in a line of data level.xml"},
        {"data string.xml <<END\n\tx\x7F\nEND\n", "s.txt:2: control character 0x7F in a line of data string.xml"},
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

// Gives a test a real folder to write saved state into and removes it with its contents
// afterwards.
class SavedStateTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string read(const std::string& name) const
    {
        // Binary mode keeps line ends and NUL bytes as they are. A file that cannot be opened
        // reads as an empty string.
        std::ifstream in(folder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cb-saved-state-" + std::to_string(::getpid()));
};

TEST_F(SavedStateTest, PutsTheValuesAndTheFilesInPlaceAndKeepsOtherKeys)
{
    {
        // Leaves a settings file as an earlier session would. The inner scope ends this Settings
        // object before writeSavedState() works on the same file.
        engine::Settings before;
        before.setKnownKeys(GameApp::savedKeys());
        before.open((folder / "settings.xml").string());
        before.setValues({{"bombCounts", 7}, {"current_Gold", 1}});
    }
    SessionStart start;
    start.settings = {{"current_Gold", 500}, {"isAudioOn", false}};
    // The length is given because the text holds a NUL: 8 + 1 + 1 + 9 = 19 bytes. Without it the
    // string would end after the first 8.
    start.dataFiles = {{"level.xml", std::string("<levels>\0\n</levels>", 19)}};
    std::string error;
    ASSERT_TRUE(writeSavedState(start, folder.string(), error)) << error;

    // A second Settings object reads what is on disk. Each default below differs from the expected
    // value, so a missing key cannot pass.
    engine::Settings after;
    after.open((folder / "settings.xml").string());
    EXPECT_EQ(after.getIntegerForKey("current_Gold", 0), 500);
    EXPECT_FALSE(after.getBoolForKey("isAudioOn", true));
    EXPECT_EQ(after.getIntegerForKey("bombCounts", 0), 7);
    EXPECT_EQ(read("level.xml"), start.dataFiles[0].contents);
    EXPECT_FALSE(std::filesystem::exists(folder / "string.xml"));

    // Neither missing nor deeper exists, and the call fails with a message.
    EXPECT_FALSE(writeSavedState(start, (folder / "missing" / "deeper").string(), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

} // namespace
} // namespace host
