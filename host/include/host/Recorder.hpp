// A recording: the session written as a scenario script that replays it
// exactly. It holds the start (seed, level, saved values, data files), each
// input at the frame it came in, the answers to the exit question, and expect
// lines on the state the session ended in.
#pragma once

#include "host/GameHost.hpp"
#include "host/Json.hpp"
#include "host/ScriptCommands.hpp"
#include "host/SessionStart.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class Recorder {
public:
    Recorder(std::string path, SessionStart start);

    const std::string& path() const { return m_path; }

    // An input delivered after frame frames.
    void record(std::uint64_t frame, const Input& input);
    // The exit question was answered after frame frames. The host answers
    // right after the input or the frame that asked, so the answer is
    // written before that input, or before that frame.
    void recordAnswer(std::uint64_t frame, ExitAnswer answer);

    // The whole script, ending in expect lines on finalDump: the frame,
    // CurrentLevel, the gold, the upgrade levels and, while a battle is on,
    // the plane's score, life and position.
    std::string script(const JsonValue& finalDump) const;
    // Writes script(finalDump) to the path in one piece; false, with the
    // reason, when it could not.
    bool write(const JsonValue& finalDump, std::string& error) const;

private:
    struct Entry {
        std::uint64_t frame;
        std::string line;
        bool isAnswer;
        bool isStick = false;
    };

    std::string m_path;
    SessionStart m_start;
    std::vector<Entry> m_entries;
};

} // namespace host
