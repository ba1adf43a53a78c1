/*
 * Builds a JSON picture of the running game and writes it to a file. dumpState gathers the parts
 * from the globals, the settings store, the host, the scene tree and the audio log, then adds the
 * caller's own sections. The values are read live through the Director, so a dump has to be taken
 * before the Session is destroyed.
 */
#include "host/StateDump.hpp"

#include "host/GameHost.hpp"

#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "app/UtilTool.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace host {

namespace {

// A null array counts as 0, so the dump does not tell an array that was never made from an empty
// one.
JsonValue arrayLength(const engine::Array* array)
{
    return JsonValue(static_cast<std::uint64_t>(array ? array->count() : 0));
}

// Sets both keys on every path: a node that is no sprite, or a sprite without a texture, gets two
// nulls, so readers can rely on the keys being there.
void addPicture(JsonValue& out, const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    const engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) {
        out.set("texture", nullptr);
        out.set("rect", nullptr);
        return;
    }
    // Text textures have no file name.
    out.set("texture", texture->name().empty() ? JsonValue(nullptr) : JsonValue(texture->name()));
    // Written as x, y, width, height; a 32 by 16 cut at (64, 0) becomes [64, 0, 32, 16].
    const engine::Rect rect = sprite->getTextureRect();
    JsonValue box = JsonValue::array();
    box.push(rect.origin.x);
    box.push(rect.origin.y);
    box.push(rect.size.width);
    box.push(rect.size.height);
    out.set("rect", std::move(box));
}

} // namespace

JsonValue jsonPair(float first, float second)
{
    JsonValue array = JsonValue::array();
    array.push(first);
    array.push(second);
    return array;
}

JsonValue dumpGlobals()
{
    JsonValue globals = JsonValue::object();
    globals.set("m_winSize", jsonPair(m_winSize.width, m_winSize.height));
    globals.set("CurrentLevel", CurrentLevel);
    globals.set("CurrentTag", CurrentTag);
    globals.set("isAudioOn", isAudioOn);
    globals.set("isMusicOn", isMusicOn);
    globals.set("canPlayMusic", canPlayMusic);
    globals.set("current_levels", jsonIntArray(current_levels));
    globals.set("maxScores", jsonIntArray(maxScores));
    globals.set("current_Gold", current_Gold);
    globals.set("bombCounts", bombCounts);
    globals.set("prev_time", prev_time);
    globals.set("current_time", current_time);
    globals.set("enemy_items", arrayLength(enemy_items));
    globals.set("enemy_Bullet", arrayLength(enemy_Bullet));
    globals.set("player_Bullet", arrayLength(player_Bullet));
    globals.set("props", arrayLength(props));
    return globals;
}

// Reports what the settings store holds, whereas captureSavedState takes the values in the
// globals, defaults included.
JsonValue dumpSettings()
{
    const auto& entries = engine::Director::instance().settings().entries();
    JsonValue settings = JsonValue::object();
    // Walking the saved list instead of the store leaves out entries that are not on the list.
    for (const SavedValue& saved : savedValues()) {
        const auto found = entries.find(saved.key);
        // A key the store lacks is left out, which keeps "not stored" distinct from a stored 0 or
        // false.
        if (found == entries.end())
            continue;
        if (const bool* flag = std::get_if<bool>(&found->second))
            settings.set(saved.key, *flag);
        else
            settings.set(saved.key, std::get<std::int32_t>(found->second));
    }
    return settings;
}

JsonValue dumpHost(const GameHost& host)
{
    JsonValue out = JsonValue::object();
    out.set("exitQuestions", host.exitQuestions());
    out.set("background", host.isBackground());
    return out;
}

// Recurses depth first through the children, so each node's object contains its whole subtree: a
// scene with two layers, one holding a sprite, gives four nested objects. A null node, as when no
// scene is running, becomes JSON null.
JsonValue dumpNode(const engine::Node* node)
{
    if (!node)
        return nullptr;
    JsonValue out = JsonValue::object();
    out.set("class", node->className());
    out.set("tag", node->getTag());
    out.set("z", node->getZOrder());
    out.set("pos", jsonPair(node->getPosition().x, node->getPosition().y));
    out.set("scale", jsonPair(node->getScaleX(), node->getScaleY()));
    out.set("rotation", node->getRotation());
    out.set("opacity", static_cast<int>(node->getOpacity()));
    out.set("visible", node->isVisible());
    out.set("size", jsonPair(node->getContentSize().width, node->getContentSize().height));
    addPicture(out, node);
    out.set("running", node->isRunning());
    JsonValue children = JsonValue::array();
    for (const engine::Node* child : node->getChildren())
        children.push(dumpNode(child));
    out.set("children", std::move(children));
    return out;
}

// The entries come from the audio engine's call log, which a Session switches on or off through
// its setup. A call without a file name gets null there instead of an empty string.
JsonValue dumpAudio()
{
    JsonValue calls = JsonValue::array();
    for (const auto& call : engine::Director::instance().audio().callLog()) {
        JsonValue entry = JsonValue::object();
        entry.set("frame", call.frame);
        entry.set("call", call.call);
        entry.set("file", call.file.empty() ? JsonValue(nullptr) : JsonValue(call.file));
        entry.set("loop", call.loop);
        calls.push(std::move(entry));
    }
    return calls;
}

JsonValue dumpState(const GameHost& host, const std::vector<DumpSection>& sections)
{
    auto& director = engine::Director::instance();
    JsonValue dump = JsonValue::object();
    dump.set("frame", director.getTotalFrames());
    dump.set("ms", UtilTool::millisecondNow());
    dump.set("globals", dumpGlobals());
    dump.set("settings", dumpSettings());
    dump.set("host", dumpHost(host));
    dump.set("scene", dumpNode(director.getRunningScene()));
    dump.set("audio", dumpAudio());
    // Each section's build runs here, during the dump, after the fixed parts have been collected.
    for (const auto& section : sections)
        dump.set(section.name, section.build());
    return dump;
}

// Replaces whatever the file held. On failure error is set and the file may be left empty or
// partly written.
bool writeDumpFile(const JsonValue& dump, const std::string& path, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        writeJson(out, dump);
    // Closing flushes the buffered text, so the check has to follow it: a disk that fills up may
    // show only now. A failed open also ends in that check, since the stream's failure state
    // persists.
    out.close();
    if (!out) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace host
