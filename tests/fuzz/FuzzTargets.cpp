#include "FuzzTargets.hpp"

#include "LaunchTarget.hpp"
#include "LevelRun.hpp"
#include "Program.hpp"
#include "StubRenderDevice.hpp"
#include "WorkFolder.hpp"

#include "host/Json.hpp"
#include "host/ScriptParser.hpp"
#include "host/ScriptWords.hpp"
#include "host/ScriptWriter.hpp"

#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "data/APPData.hpp"
#include "data/FileParse.hpp"
#include "levelcheck/LevelChecker.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/PictureHeader.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"
#include "engine/XmlLoader.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

namespace cbfuzz {

namespace {

namespace fs = std::filesystem;

// Aborts instead of returning or throwing, so that libFuzzer sees a crash and keeps the input.
// Callers rely on the noreturn: settingsFile() dereferences again.values right after the check
// that would have ended here.
[[noreturn]] void violated(const char* target, const std::string& what)
{
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    std::abort();
}

// The length is passed along, so zero bytes inside the input survive and no terminator is needed.
std::string asText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A director whose writable folder and assets folder are fresh folders in
// memory-backed storage where there is one, made once per process.
struct Stage {
    std::string writable;
    // Every picture is 256 x 256, so frame rectangles are checked against it.
    cbtest::StubRenderDevice device{{256, 256}};

    Stage()
    {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "cb-fuzz-XXXXXX").string();
        writable = ::mkdtemp(pattern.data());
        fs::create_directory(writable + "/assets");
    }
    ~Stage() { fs::remove_all(writable); }

    // Again for every input: the launch target tears its director down.
    void attach()
    {
        engine::setLogLevel(engine::LogLevel::Error);
        engine::Director& director = engine::Director::instance();
        director.setRenderDevice(&device);
        director.fileUtils().setWritablePath(writable);
        director.fileUtils().setAssetsRoot(writable + "/assets");
    }

    // Puts input in the writable folder as name, alone.
    std::string place(const std::string& name, const std::string& input) const
    {
        for (const auto& entry : fs::directory_iterator(writable))
            if (entry.is_regular_file())
                fs::remove(entry.path());
        std::string path = writable + "/" + name;
        std::ofstream(path, std::ios::binary) << input;
        return path;
    }
};

Stage& stage()
{
    static Stage instance;
    instance.attach();
    return instance;
}

int elementDepth(const engine::XmlDocument& document)
{
    // Iterative, so that measuring cannot overflow where reading did not.
    int deepest = 0;
    std::vector<std::pair<const engine::XmlNode*, int>> pending;
    for (const engine::XmlNode& node : document.nodes)
        pending.emplace_back(&node, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const int here = depth + (node->isElement() ? 1 : 0);
        deepest = std::max(deepest, here);
        for (const engine::XmlNode& child : node->children)
            pending.emplace_back(&child, here);
    }
    return deepest;
}

// The guard, then the reader, at a small cap (where a slip is easy to
// reach) and at the game's own: whatever the guard passes never nests
// deeper than the cap in the reader.
void xmlLoader(const std::uint8_t* data, std::size_t size)
{
    const std::string text = asText(data, size);
    for (const int cap : {3, engine::XmlLimits().maxDepth}) {
        engine::XmlLimits limits;
        limits.maxDepth = cap;
        std::string problem;
        const auto document = engine::parseCheckedXml(text, problem, limits);
        if (!document)
            continue;
        const int depth = elementDepth(*document);
        if (depth > cap)
            violated("xml_loader", "the guard passed a text that nests " + std::to_string(depth) +
                                       " levels deep with a cap of " + std::to_string(cap));
    }
}

// The game's reader, every level's queue, then the checker; the checker
// must call a file the game reads a file that loads.
void levelFile(const std::uint8_t* data, std::size_t size)
{
    const std::string path = stage().place("level.xml", asText(data, size));
    FileParse::readParse();
    APPData* store = APPData::shareAppData();
    // Taken before the purge below, while the store still holds what readParse() put there.
    const bool gameRead = !store->batches.empty() || !store->levelBatches.empty();
    // Bounds the time spent on one input: a file with 50 levels has levels 1 to 8 queued, one with
    // none skips the loop.
    const int levels = int(std::min<std::size_t>(store->levelBatches.size(), 8));
    for (int level = 1; level <= levels; ++level)
        FileParse::getLevelData(level);
    APPData::purge();
    std::ostringstream report;
    const int verdict = checkLevelFile(path, report);
    // The check goes one way: a file that gave the game nothing may get any verdict.
    if (gameRead && verdict == kLevelFileDoesNotLoad)
        violated("level_file", "the game read a file the checker says does not load: " + report.str());
}

void stringFile(const std::uint8_t* data, std::size_t size)
{
    stage().place("string.xml", asText(data, size));
    FileParse::readParse();
    APPData::purge();
}

// A file the store reads is one it can write again and read back to the
// same values: nothing is lost between a load and the next save.
void settingsFile(const std::uint8_t* data, std::size_t size)
{
    const std::string text = asText(data, size);
    static const std::set<std::string> known = GameApp::savedKeys();
    // Runs once with the game's key set and once with no set at all. The cast is needed because
    // both entries of the braced list must have the same type.
    for (const std::set<std::string>* keys : {&known, static_cast<const std::set<std::string>*>(nullptr)}) {
        const engine::detail::SettingsText read = engine::detail::readSettingsText(text, keys);
        if (!read.values)
            continue;
        const engine::detail::SettingsText again =
            engine::detail::readSettingsText(engine::detail::writeSettingsText(*read.values), keys);
        if (!again.values)
            violated("settings_file", "a written file does not read back: " + again.problem);
        // Compares the values and not the text, so a rewritten file may differ from the input in
        // layout.
        if (*again.values != *read.values)
            violated("settings_file", "a written file reads back other values");
    }
}

void frameList(const std::uint8_t* data, std::size_t size)
{
    const std::string path = stage().place("frames.plist", asText(data, size));
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    frames.addSpriteFramesWithFile(path, "");
    // Frames are dropped before the textures, so that no cached frame still refers to a texture
    // when the unused ones are removed.
    frames.removeAllSpriteFrames();
    engine::Director::instance().textureCache().removeUnusedTextures();
}

// The parser, then every expectation evaluated on a small dump.
void script(const std::uint8_t* data, std::size_t size)
{
    const host::ScriptParse parsed = host::parseScript(asText(data, size), "fuzz.txt");
    if (!parsed.script) {
        if (parsed.error.rfind("fuzz.txt:", 0) != 0)
            violated("script", "a script error that names no line: " + parsed.error);
        return;
    }
    static const host::JsonValue dump = [] {
        host::JsonValue node = host::JsonValue::object();
        node.set("class", "MainScene");
        node.set("children", host::JsonValue::array());
        host::JsonValue list = host::JsonValue::array();
        list.push(1);
        list.push(2.5);
        host::JsonValue root = host::JsonValue::object();
        root.set("frame", 3);
        root.set("list", list);
        root.set("scene", node);
        return root;
    }();
    for (const host::Command& command : parsed.script->commands) {
        if (const auto* expectation = std::get_if<host::Expectation>(&command.action))
            host::checkExpectation(dump, *expectation);
    }
}

void pictureHeader(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = engine::readPictureHeader(bytes);
    const std::string refusal = engine::checkPictureHeader(bytes);
    // An empty refusal means the check accepted the picture. Then the header must be readable and
    // both sides must lie from 1 to kMaxPictureSide; a refused picture is not looked at further.
    if (refusal.empty() && (!header || header->width == 0 || header->height == 0 ||
                            header->width > engine::kMaxPictureSide || header->height > engine::kMaxPictureSide))
        violated("picture_header", "a picture beyond the cap passed the check");
}

// The input taken a byte at a time; past its end every byte is zero.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool done() const { return m_at >= m_size; }
    std::uint8_t next() { return m_at < m_size ? m_data[m_at++] : 0; }
    unsigned next16() { return unsigned(next()) << 8 | next(); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A run's whole game time and its commands stay small, so that one input
// is two short sessions.
constexpr std::uint64_t kSessionFrames = 1500;
constexpr int kSessionCommands = 200;

// Anywhere on the surface and a little beyond, in tenths of a point.
float coordinate(Bytes& in)
{
    return float(in.next16() % 5400) / 10.0f - 30.0f;
}

std::string line(const host::Input& input)
{
    return host::inputLine(input) + "\n";
}

// A session of the scenario language built from the input: its start (the
// seed, maybe a level opened at once, and a value for every saved key, as a
// recording sets them all), then inputs of every kind, waits between them,
// the exit question's answers, and a dump of the end into dumpFile.
std::string sessionScript(Bytes& in, const std::string& dumpFile)
{
    const std::uint8_t start = in.next();
    std::string text = "seed " + std::to_string(in.next()) + "\n";
    if (const int level = start & 7; level >= host::kFirstLevel && level <= host::kLastLevel)
        text += "level " + std::to_string(level) + "\n";
    const std::uint8_t switches = in.next();
    int flag = 0;
    for (const SavedValue& saved : savedValues()) {
        std::string value;
        if (std::holds_alternative<bool*>(saved.global))
            value = std::string(host::wordFor(host::kTruthWords, bool(switches >> flag++ & 1)));
        else if (std::get<std::int32_t*>(saved.global) == &current_Gold)
            value = std::to_string(in.next16() % 4000);
        else
            value = std::to_string(in.next() % 4);
        text += "setting " + saved.key + " " + value + "\n";
    }
    std::uint64_t frames = 0;
    for (int commands = 0; !in.done() && frames < kSessionFrames && commands < kSessionCommands; ++commands) {
        using Phase = host::Touch::Phase;
        // The low bits choose the command, the high one a variant of it.
        const std::uint8_t op = in.next();
        const bool variant = op & 0x80;
        switch ((op & 0x7F) % 12) {
        case 0: {
            const unsigned wait = variant ? 1 + in.next16() % 600 : 1 + in.next() % 40;
            text += host::waitLine(wait) + "\n";
            frames += wait;
            break;
        }
        case 1: text += line(host::Touch{Phase::Down, {coordinate(in), coordinate(in)}}); break;
        case 2: text += line(host::Touch{Phase::Move, {coordinate(in), coordinate(in)}}); break;
        case 3: text += line(host::Touch{Phase::Up, {coordinate(in), coordinate(in)}}); break;
        case 4:
            text += "tap " + std::to_string(in.next() * 2) + " " + std::to_string(in.next16() % 800) + "\n";
            frames += 1;
            break;
        case 5: {
            const unsigned steps = 1 + in.next() % 30;
            text += "drag " + std::to_string(in.next() * 2) + " " + std::to_string(in.next16() % 800) + " " +
                    std::to_string(in.next() * 2) + " " + std::to_string(in.next16() % 800) + " " +
                    std::to_string(steps) + "\n";
            frames += steps;
            break;
        }
        case 6: {
            const auto& key = host::kKeyWords[in.next() % host::kKeyWords.size()];
            text += line(host::KeyChange{key.value, variant});
            break;
        }
        case 7: {
            const auto& button = host::kPadButtonWords[in.next() % std::size(host::kPadButtonWords)];
            text += line(host::PadButtonChange{button.value, variant});
            break;
        }
        case 8: {
            const auto tilt = [&in] { return float(int(in.next() % 255) - 127) / 127.0f; };
            text += line(host::StickTilt{{tilt(), tilt()}});
            break;
        }
        case 9: text += line(host::kSignalWords[in.next() % std::size(host::kSignalWords)].value); break;
        case 10:
            text += host::answerLine(host::kAnswerWords[in.next() % std::size(host::kAnswerWords)].value) + "\n";
            break;
        default: text += "pad stick 0 0\n"; break;
        }
    }
    return text + "dump " + dumpFile + "\n";
}

std::string withWindowsLineEnds(const std::string& text)
{
    std::string windows;
    for (const char c : text)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return windows;
}

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

std::optional<std::string> fileText(const fs::path& path)
{
    return engine::readFile(path.string()).data;
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The program, in this process, as a player runs it.
int runProgram(const std::vector<std::string>& args, std::string& output)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = desktop::runCloudbreaker(args, out, err);
    output = out.str() + err.str();
    return status;
}

// A session built from the input is run with --record; its recording is
// replayed with no other option than the assets folder (in a temporary data
// folder of its own, and for one input in two with Windows line ends) and
// recorded again. The replay must pass the recording's own expect lines,
// record the very same recording, end in the same state dump and leave no
// temporary folder behind.
void recordReplay(const std::uint8_t* data, std::size_t size)
{
    static const WorkFolder folder("cb-record");
    const fs::path& work = folder.emptied();
    engine::setLogLevel(engine::LogLevel::Error);
    fs::create_directories(work / "tmp");
    Bytes in(data, size);
    const bool windows = in.next() & 1;
    writeText(work / "session.txt", sessionScript(in, (work / "recorded.json").string()));

    const std::string assets = harness::assetsFolder();
    std::string output;
    const int recorded =
        runProgram({"--headless", "--script", (work / "session.txt").string(), "--data-dir", (work / "data").string(),
                    "--record", (work / "rec.txt").string(), "--assets", assets},
                   output);
    const auto recording = fileText(work / "rec.txt");
    if (recorded != 0 || !recording)
        violated("record_replay", "the recorded session ended with status " + std::to_string(recorded) + ": " + output);

    const std::string replay = *recording + "dump " + (work / "replayed.json").string() + "\n";
    writeText(work / "replay.txt", windows ? withWindowsLineEnds(replay) : replay);
    const char* tmpdir = std::getenv("TMPDIR");
    const std::optional<std::string> savedTmpdir = tmpdir ? std::optional<std::string>(tmpdir) : std::nullopt;
    ::setenv("TMPDIR", (work / "tmp").c_str(), 1);
    const int replayed = runProgram({"--headless", "--script", (work / "replay.txt").string(), "--record",
                                     (work / "again.txt").string(), "--assets", assets},
                                    output);
    if (savedTmpdir)
        ::setenv("TMPDIR", savedTmpdir->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    if (replayed != 0)
        violated("record_replay",
                 "the replay ended with status " + std::to_string(replayed) + ": " + output + "\n" + *recording);
    const auto again = fileText(work / "again.txt");
    // A data block's lines keep their carriage returns, so the replay's
    // copies of the data files have them.
    if (!again || (windows ? withoutCarriageReturns(*again) : *again) != *recording)
        violated("record_replay", "the replay recorded another session:\n" + *recording + "---\n" + again.value_or(""));
    if (fileText(work / "recorded.json") != fileText(work / "replayed.json"))
        violated("record_replay", "the replay ended in another state than the session");
    if (!fs::is_empty(work / "tmp"))
        violated("record_replay", "the replay left its temporary folder behind");
}

} // namespace

const std::vector<FuzzTarget>& fuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"xml_loader", xmlLoader},         {"level_file", levelFile},       {"string_file", stringFile},
        {"settings_file", settingsFile},   {"frame_list", frameList},       {"script", script},
        {"picture_header", pictureHeader}, {"record_replay", recordReplay}, {"launch", launchGame},
    };
    return targets;
}

// Compares by content and returns a pointer into the static table, valid until the process exits,
// or null for an unknown name.
const FuzzTarget* findFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : fuzzTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

} // namespace cbfuzz
