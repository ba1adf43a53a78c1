/*
 * Collects a session's inputs and exit answers as script lines, each with its frame, and writes
 * them out as a script that replays the session. The script starts with the setup lines, goes on
 * with the entries and the waits between them, and ends with expect lines taken from the final
 * dump, so a replay that ends differently fails. Entries are kept in the order their lines have to
 * appear.
 */
#include "host/Recorder.hpp"

#include "host/JsonPath.hpp"
#include "host/ScriptWriter.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <variant>

namespace host {

namespace {

// What the final expect lines check, besides the battle.
const char* const kFinalPaths[] = {
    "frame",
    "globals.CurrentLevel",
    "globals.current_Gold",
    "globals.current_levels[0]",
    "globals.current_levels[1]",
    "globals.current_levels[2]",
    "globals.current_levels[3]",
    "globals.current_levels[4]",
};
// And while a battle is on.
const char* const kBattlePaths[] = {
    "battle.plane.score",
    "battle.plane.blood",
    "battle.plane.pos[0]",
    "battle.plane.pos[1]",
};

void writeExpect(std::ostream& out, const JsonValue& dump, const std::string& text)
{
    // The texts come from the constant lists above and are well formed, so the parse is not
    // checked. A path that the dump does not have gets no line.
    const PathParse path = parsePath(text);
    const PathResult result = evaluatePath(dump, *path.path);
    if (result.value)
        out << expectLine(text, *result.value) << "\n";
}

} // namespace

Recorder::Recorder(std::string path, SessionStart start) : m_path(std::move(path)), m_start(std::move(start)) {}

void Recorder::record(std::uint64_t frame, const Input& input)
{
    const bool stick = std::holds_alternative<StickTilt>(input);
    // A controller reports its stick many times a frame, but the battle reads
    // the tilt once, as the frame starts: of tilts in a row only the last
    // one of the frame matters.
    if (stick && !m_entries.empty() && m_entries.back().frame == frame && m_entries.back().isStick) {
        // Just the newest entry is replaced: a tilt, a button and another tilt in one frame stay
        // three lines, in that order.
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
    // With no input in this frame yet, the answer is dated one frame back, so its line comes
    // before the wait that leads into the frame: an answer in frame 10 is written after the wait
    // up to 9. Frame 0 has none before it.
    entry.frame = frame > 0 ? frame - 1 : 0;
    m_entries.push_back(std::move(entry));
}

std::string Recorder::script(const JsonValue& finalDump) const
{
    std::ostringstream out;
    out << "# A recorded session of cloudbreaker; replay it with\n"
           "#   cloudbreaker --headless --script FILE\n"
           "# How it started: the seed, the level, the saved values and the data files.\n";
    out << setupLines(m_start);
    out << "# What came in, frame by frame.\n";
    std::uint64_t frame = 0;
    const auto waitUntil = [&](std::uint64_t until) {
        // The difference is unsigned, so it is taken only when until lies ahead. An entry that is
        // not ahead adds no wait, and the max keeps the clock from going back.
        if (until > frame)
            out << waitLine(until - frame) << "\n";
        frame = std::max(frame, until);
    };
    for (const Entry& entry : m_entries) {
        waitUntil(entry.frame);
        out << entry.line << "\n";
    }
    const JsonValue* last = finalDump.find("frame");
    // Waits out the frames after the last entry, so the checks below run at the frame of the dump.
    waitUntil(last ? static_cast<std::uint64_t>(last->asNumber()) : frame);
    out << "# The state the session ended in.\n";
    for (const char* path : kFinalPaths)
        writeExpect(out, finalDump, path);
    const JsonValue* battle = finalDump.find("battle");
    if (!battle || battle->isNull()) {
        // This makes a replay fail if it is still in a battle at the end.
        out << expectLine("battle", JsonValue(nullptr)) << "\n";
        return out.str();
    }
    for (const char* path : kBattlePaths)
        writeExpect(out, finalDump, path);
    return out.str();
}

bool Recorder::write(const JsonValue& finalDump, std::string& error) const
{
    // Checked before the file is touched, so a refused recording leaves an older file as it was.
    if (const std::string problem = dataBlockProblem(m_start); !problem.empty()) {
        error = "cannot write the recording " + m_path + ": " + problem + ", which a script cannot carry";
        return false;
    }
    if (engine::Director::instance().fileUtils().writeFileData(m_path, script(finalDump)))
        return true;
    error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    return false;
}

} // namespace host
