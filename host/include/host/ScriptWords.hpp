// The words of the scenario language, in one place: the parser reads
// scripts with them and the writer writes recordings with them, so that a
// written line reads back as it was. Also the language's blanks: words are
// separated by spaces and tabs, and a line ends with "\n" or "\r\n".
#pragma once

#include "host/Expectation.hpp"
#include "host/GameHost.hpp"
#include "host/ScriptCommands.hpp"

#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {

// A word and what it stands for.
template <class T>
struct Named {
    std::string_view word;
    T value;
};

// The setup commands, which come before every other command.
inline constexpr std::string_view kSeedWord = "seed";
inline constexpr std::string_view kLevelWord = "level";
inline constexpr std::string_view kSettingWord = "setting";
inline constexpr std::string_view kDataWord = "data";
// data FILE <<MARKER.
inline constexpr std::string_view kBlockOpening = "<<";

// The other commands, besides the touches and the signals below.
inline constexpr std::string_view kWaitWord = "wait";
inline constexpr std::string_view kTapWord = "tap";
inline constexpr std::string_view kDragWord = "drag";
inline constexpr std::string_view kKeyWord = "key";
inline constexpr std::string_view kPadWord = "pad";
// pad stick X Y.
inline constexpr std::string_view kStickWord = "stick";
inline constexpr std::string_view kScreenshotWord = "screenshot";
inline constexpr std::string_view kDumpWord = "dump";
inline constexpr std::string_view kExpectWord = "expect";
inline constexpr std::string_view kLogWord = "log";
inline constexpr std::string_view kConfirmWord = "confirm";
inline constexpr std::string_view kQuitWord = "quit";

// down X Y, move X Y, up X Y.
inline constexpr Named<Touch::Phase> kTouchWords[] = {
    {"down", Touch::Phase::Down}, {"move", Touch::Phase::Move}, {"up", Touch::Phase::Up}};

// Commands of their own, without arguments.
inline constexpr Named<Signal> kSignalWords[] = {{"back", Signal::Back},
                                                 {"background", Signal::Background},
                                                 {"foreground", Signal::Foreground},
                                                 {"surface", Signal::Surface},
                                                 {"pause", Signal::Pause}};

// key NAME down|up, pad NAME down|up.
inline constexpr Named<bool> kDirectionWords[] = {{"down", true}, {"up", false}};

// The values of the switches in setting KEY VALUE, and of expect's booleans.
inline constexpr Named<bool> kTruthWords[] = {{"true", true}, {"false", false}};
// expect's value for a null in the dump.
inline constexpr std::string_view kNullWord = "null";

// confirm yes|no|none.
inline constexpr Named<ExitAnswer> kAnswerWords[] = {
    {"yes", ExitAnswer::Yes}, {"no", ExitAnswer::No}, {"none", ExitAnswer::Unavailable}};

// The operators of expect.
inline constexpr Named<Expectation::Op> kOperatorWords[] = {
    {"==", Expectation::Op::Equal},     {"!=", Expectation::Op::NotEqual}, {"<", Expectation::Op::Less},
    {"<=", Expectation::Op::LessEqual}, {">", Expectation::Op::Greater},   {">=", Expectation::Op::GreaterEqual}};

// The gamepad's buttons; up to right are the D-pad.
inline constexpr Named<engine::PadButton> kPadButtonWords[] = {
    {"a", engine::PadButton::A},        {"b", engine::PadButton::B},         {"x", engine::PadButton::X},
    {"y", engine::PadButton::Y},        {"start", engine::PadButton::Start}, {"back", engine::PadButton::Back},
    {"up", engine::PadButton::Up},      {"down", engine::PadButton::Down},   {"left", engine::PadButton::Left},
    {"right", engine::PadButton::Right}};

// Every key the window passes on: the arrows, the space bar, the letters,
// escape, return, backspace, f1 and f11. "enter" is a second word for
// return (the keypad's Enter is return too); recordings write "return".
inline constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
static_assert(kLetters.size() == std::size_t(engine::KeyCode::Z) - std::size_t(engine::KeyCode::A) + 1);
inline constexpr auto kKeyWords = [] {
    using engine::KeyCode;
    std::array<Named<KeyCode>, engine::kKeyCodeCount + 1> words{{{"left", KeyCode::Left},
                                                                 {"right", KeyCode::Right},
                                                                 {"up", KeyCode::Up},
                                                                 {"down", KeyCode::Down},
                                                                 {"space", KeyCode::Space}}};
    for (std::size_t letter = 0; letter < kLetters.size(); ++letter)
        words[std::size_t(KeyCode::A) + letter] = {kLetters.substr(letter, 1), KeyCode(int(KeyCode::A) + int(letter))};
    for (const Named<KeyCode>& named : {Named<KeyCode>{"escape", KeyCode::Escape},
                                        {"return", KeyCode::Return},
                                        {"backspace", KeyCode::Backspace},
                                        {"f1", KeyCode::F1},
                                        {"f11", KeyCode::F11}})
        words[std::size_t(named.value)] = named;
    words[engine::kKeyCodeCount] = {"enter", KeyCode::Return};
    return words;
}();

// What word stands for in table, if anything.
template <class Table>
constexpr auto valueNamed(const Table& table, std::string_view word)
{
    using Value = std::remove_cvref_t<decltype(std::begin(table)->value)>;
    for (const auto& named : table) {
        if (named.word == word)
            return std::optional<Value>(named.value);
    }
    return std::optional<Value>();
}

// The word of value in table.
template <class Table, class Value>
constexpr std::string_view wordFor(const Table& table, Value value)
{
    for (const auto& named : table) {
        if (named.value == value)
            return named.word;
    }
    return {};
}

// The words of table with separator between them, as messages list them.
template <class Table>
std::string joinedWords(const Table& table, std::string_view separator)
{
    std::string joined;
    for (const auto& named : table) {
        if (!joined.empty())
            joined += separator;
        joined += named.word;
    }
    return joined;
}

// The first control character of a line that a script cannot hold, or
// nothing: any below 0x20 but the tab, and 0x7F. They have no meaning in a
// command and would be taken as blanks by some readers and as letters by
// others. A line of a data block may also hold carriage returns: a file
// saved with Windows line ends has one before each newline.
std::optional<unsigned char> controlCharacterIn(std::string_view line, bool inDataBlock);

// The words of a line.
std::vector<std::string> splitWords(std::string_view line);
// The text without blanks and line ends at either end.
std::string trimLine(std::string_view text);

} // namespace host
