#include "FuzzTargets.hpp"

#include "LaunchTarget.hpp"
#include "StubRenderDevice.hpp"

#include "host/Json.hpp"
#include "host/ScriptParser.hpp"

#include "app/GameApp.hpp"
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

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace cbfuzz {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void violated(const char* target, const std::string& what)
{
    std::fprintf(stderr, "fuzz target %s: %s\n", target, what.c_str());
    std::abort();
}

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
        const std::string path = writable + "/" + name;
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

int elementDepth(const TiXmlNode* root)
{
    // Iterative, so that measuring cannot overflow where parsing did not.
    int deepest = 0;
    std::vector<std::pair<const TiXmlNode*, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const int here = depth + (node->ToElement() ? 1 : 0);
        deepest = std::max(deepest, here);
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
            pending.emplace_back(child, here);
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
        const auto document = engine::parseCheckedXml(text, "fuzz.xml", problem, limits);
        if (!document)
            continue;
        const int depth = elementDepth(document.get());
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
    const bool gameRead = !store->batches.empty() || !store->levelBatches.empty();
    const int levels = int(std::min<std::size_t>(store->levelBatches.size(), 8));
    for (int level = 1; level <= levels; ++level)
        FileParse::getLevelData(level);
    APPData::purge();
    std::ostringstream report;
    const int verdict = checkLevelFile(path, report);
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
    for (const std::set<std::string>* keys : {&known, static_cast<const std::set<std::string>*>(nullptr)}) {
        const engine::detail::SettingsText read = engine::detail::readSettingsText(text, keys);
        if (!read.values)
            continue;
        const engine::detail::SettingsText again =
            engine::detail::readSettingsText(engine::detail::writeSettingsText(*read.values), keys);
        if (!again.values)
            violated("settings_file", "a written file does not read back: " + again.problem);
        if (*again.values != *read.values)
            violated("settings_file", "a written file reads back other values");
    }
}

void frameList(const std::uint8_t* data, std::size_t size)
{
    const std::string path = stage().place("frames.plist", asText(data, size));
    engine::SpriteFrameCache& frames = engine::Director::instance().spriteFrameCache();
    frames.addSpriteFramesWithFile(path, "");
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
    if (refusal.empty() && (!header || header->width == 0 || header->height == 0 ||
                            header->width > engine::kMaxPictureSide || header->height > engine::kMaxPictureSide))
        violated("picture_header", "a picture beyond the cap passed the check");
}

} // namespace

const std::vector<FuzzTarget>& fuzzTargets()
{
    static const std::vector<FuzzTarget> targets = {
        {"xml_loader", xmlLoader},     {"level_file", levelFile}, {"string_file", stringFile},
        {"settings_file", settingsFile}, {"frame_list", frameList}, {"script", script},
        {"picture_header", pictureHeader}, {"launch", launchGame},
    };
    return targets;
}

const FuzzTarget* findFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : fuzzTargets())
        if (name == target.name)
            return &target;
    return nullptr;
}

} // namespace cbfuzz
