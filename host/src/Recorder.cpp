#include "host/Recorder.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>
#include <variant>

namespace host {

namespace {

// What the final expect lines check, besides the battle.
const char* const kFinalPaths[] = {
    "frame", "globals.CurrentLevel", "globals.current_Gold",
    "globals.current_levels[0]", "globals.current_levels[1]", "globals.current_levels[2]",
    "globals.current_levels[3]", "globals.current_levels[4]",
};
// And while a battle is on.
const char* const kBattlePaths[] = {
    "battle.plane.score", "battle.plane.blood", "battle.plane.pos[0]", "battle.plane.pos[1]",
};

// A design point as the dump writes a float: its shortest form, which reads
// back as the same float.
std::string coordinate(float value)
{
    return formatNumber(JsonValue(value).asNumber());
}

std::string inputLine(const Command& input)
{
    using Kind = Command::Kind;
    const std::string point = coordinate(input.x1) + " " + coordinate(input.y1);
    switch (input.kind) {
    case Kind::Down: return "down " + point;
    case Kind::Move: return "move " + point;
    case Kind::Up: return "up " + point;
    case Kind::Key: return "key " + keyName(input.key) + (input.keyDown ? " down" : " up");
    case Kind::Pad: return "pad " + padButtonName(input.padButton) + (input.keyDown ? " down" : " up");
    case Kind::PadStick: return "pad stick " + point;
    case Kind::Back: return "back";
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::Surface: return "surface";
    default: return {};
    }
}

std::string answerLine(ExitAnswer answer)
{
    switch (answer) {
    case ExitAnswer::Yes: return "confirm yes";
    case ExitAnswer::No: return "confirm no";
    case ExitAnswer::Unavailable: return "confirm none";
    }
    return {};
}

// A marker that no line of contents is, so the block ends where it should.
std::string blockMarker(const std::string& contents)
{
    std::set<std::string> lines;
    std::istringstream in(contents);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos)
            lines.insert(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    std::string marker = "END";
    for (int n = 1; lines.count(marker); ++n)
        marker = "END" + std::to_string(n);
    return marker;
}

void writeStart(std::ostream& out, const SessionStart& start)
{
    if (start.seed)
        out << "seed " << *start.seed << "\n";
    if (start.level)
        out << "level " << *start.level << "\n";
    for (const auto& [key, value] : start.settings) {
        out << "setting " << key << " ";
        if (const bool* flag = std::get_if<bool>(&value))
            out << (*flag ? "true" : "false") << "\n";
        else
            out << std::get<std::int32_t>(value) << "\n";
    }
    for (const DataFile& file : start.dataFiles) {
        const std::string marker = blockMarker(file.contents);
        out << "data " << file.name << " <<" << marker << "\n" << file.contents;
        // A block's lines each end in a newline.
        if (!file.contents.empty() && file.contents.back() != '\n')
            out << "\n";
        out << marker << "\n";
    }
}

void writeExpect(std::ostream& out, const JsonValue& dump, const std::string& text)
{
    const PathParse path = parsePath(text);
    const PathResult result = evaluatePath(dump, *path.path);
    if (result.value)
        out << "expect " << text << " == " << toCompactJson(*result.value) << "\n";
}

} // namespace

Recorder::Recorder(std::string path, SessionStart start) : m_path(std::move(path)), m_start(std::move(start)) {}

void Recorder::record(std::uint64_t frame, const Command& input)
{
    const bool stick = input.kind == Command::Kind::PadStick;
    // A controller reports its stick many times a frame, but the battle reads
    // the tilt once, as the frame starts: of tilts in a row only the last
    // one of the frame matters.
    if (stick && !m_entries.empty() && m_entries.back().frame == frame && m_entries.back().isStick) {
        m_entries.back().line = inputLine(input);
        return;
    }
    m_entries.push_back({frame, inputLine(input), false, stick});
}

void Recorder::recordAnswer(std::uint64_t frame, ExitAnswer answer)
{
    Entry entry{frame, answerLine(answer), true};
    // Inputs come in after the frame's own answer, so an input of this very
    // frame is the one that asked.
    if (!m_entries.empty() && m_entries.back().frame == frame && !m_entries.back().isAnswer) {
        m_entries.insert(m_entries.end() - 1, std::move(entry));
        return;
    }
    entry.frame = frame > 0 ? frame - 1 : 0;
    m_entries.push_back(std::move(entry));
}

std::string Recorder::script(const JsonValue& finalDump) const
{
    std::ostringstream out;
    out << "# A recorded session of cloudbreaker; replay it with\n"
           "#   cloudbreaker --headless --script FILE\n"
           "# How it started: the seed, the level, the saved values and the data files.\n";
    writeStart(out, m_start);
    out << "# What came in, frame by frame.\n";
    std::uint64_t frame = 0;
    const auto waitUntil = [&](std::uint64_t until) {
        if (until > frame)
            out << "wait " << (until - frame) << "\n";
        frame = std::max(frame, until);
    };
    for (const Entry& entry : m_entries) {
        waitUntil(entry.frame);
        out << entry.line << "\n";
    }
    const JsonValue* last = finalDump.find("frame");
    waitUntil(last ? static_cast<std::uint64_t>(last->asNumber()) : frame);
    out << "# The state the session ended in.\n";
    for (const char* path : kFinalPaths)
        writeExpect(out, finalDump, path);
    const JsonValue* battle = finalDump.find("battle");
    if (!battle || battle->isNull()) {
        out << "expect battle == null\n";
        return out.str();
    }
    for (const char* path : kBattlePaths)
        writeExpect(out, finalDump, path);
    return out.str();
}

bool Recorder::write(const JsonValue& finalDump, std::string& error) const
{
    if (engine::Director::instance().fileUtils().writeFileData(m_path, script(finalDump)))
        return true;
    error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    return false;
}

} // namespace host
