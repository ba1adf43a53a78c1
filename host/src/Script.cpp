/*
 * Reads scenario scripts into setup values and a list of commands, and checks expect lines against
 * a state dump. parseScript goes through the lines in order and sends setup words to the setup
 * parsers and the others to parseLine; setup has to come before the first command. The helpers
 * report a problem by throwing a ParseError, which parseScript catches to add the script's name
 * and the line number. Parsing runs no command: it gives the whole script or a single error.
 * checkExpectation is used later, when there is a dump to compare with.
 */
#include "host/Script.hpp"

#include "host/Session.hpp"

#include "app/SavedValues.hpp"
#include "data/FileParse.hpp"

#include "engine/FileUtils.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace host {

namespace {

// Plenty for any scenario, and small enough that frame counts never overflow.
constexpr std::uint64_t kMaxFrames = 1000000000ull;
// The tolerance of == and != on numbers, so float fields compare sanely.
constexpr double kEqualTolerance = 1e-4;
// The most bytes of an actual value's JSON text that a failure message quotes; quoteActual cuts
// the rest.
constexpr std::size_t kMaxQuotedActual = 200;
// Far off the 480 x 800 surface (a recording keeps wherever the pointer
// went), yet safely inside what a float, and every whole pixel computed
// from it, can hold.
constexpr double kMaxCoordinate = 100000000;
// Scenario scripts are a few hundred lines.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// Words are separated by spaces and tabs; a line ends with "\n" or "\r\n".
constexpr const char* kBlanks = " \t";
// The '\r' is needed here because getline splits at '\n' and leaves it at the end of the line.
constexpr const char* kLineBlanks = " \t\r\n";

// Holds the reason without the place, which the helpers do not know. It has no base class, so a
// handler for std::exception would not catch it.
struct ParseError {
    std::string message;
};

// A run of blanks counts as one separator, so no word is empty. A blank line gives an empty list,
// which is why callers that read words[0] need a line with something in it.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last word the search starts at the very end and finds nothing, which ends the
        // loop.
        start = line.find_first_not_of(kBlanks, end == std::string::npos ? line.size() : end);
    }
    return words;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(kLineBlanks);
    if (first == std::string::npos)
        return {};
    // This search cannot fail, as there is at least the character found above.
    const auto last = text.find_last_not_of(kLineBlanks);
    return text.substr(first, last - first + 1);
}

// Control characters other than the tab have no meaning in a command and
// would be taken as blanks by some readers and as letters by others.
void refuseControlCharacters(const std::string& line)
{
    for (const char c : line) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters, so that UTF-8 text would be refused without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", byte);
            throw ParseError{std::string("control character ") + code + " in the line"};
        }
    }
}

// What follows the command word, trimmed.
std::string restOfLine(const std::string& line, const std::string& word)
{
    // Cuts by length alone, so word has to be the first word of the line. Blanks inside the rest
    // stay: log with two blanks between its two words keeps both.
    const std::string trimmed = trim(line);
    return trim(trimmed.substr(word.size()));
}

std::optional<double> toNumber(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on an error but does not clear it on success, so an old ERANGE would make
    // a good number look bad.
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    // The whole word has to be used up: 12px leaves end at the p and is refused. strtod also reads
    // inf and nan, which the last test turns away.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

float coordinate(const std::string& word)
{
    const auto value = toNumber(word);
    if (!value)
        throw ParseError{"bad number '" + word + "'"};
    // Compared as a double, before the narrowing, so the cast below stays well within a float's
    // range.
    if (std::fabs(*value) > kMaxCoordinate)
        throw ParseError{"coordinate '" + word + "' is out of range (at most " +
                         std::to_string(int(kMaxCoordinate)) + " either way)"};
    return static_cast<float>(*value);
}

std::uint64_t frameCount(const std::string& word, std::uint64_t minimum)
{
    // Letting digits alone through matters because strtoull accepts a sign and would turn -1 into
    // a huge count.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        throw ParseError{"bad frame count '" + word + "' (a whole number)"};
    errno = 0;
    const unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
    if (errno == ERANGE || value > kMaxFrames)
        throw ParseError{"frame count '" + word + "' is too large"};
    if (value < minimum)
        throw ParseError{"frame count must be at least " + std::to_string(minimum)};
    return value;
}

void expectArguments(const std::vector<std::string>& words, std::size_t count, const char* usage)
{
    // count leaves out the command word, hence the 1. Extra words are refused just like absent
    // ones.
    if (words.size() != count + 1)
        throw ParseError{std::string("usage: ") + usage};
}

Expectation::Op parseOp(const std::string& word)
{
    static const std::map<std::string, Expectation::Op> ops{
        {"==", Expectation::Op::Equal}, {"!=", Expectation::Op::NotEqual},
        {"<", Expectation::Op::Less}, {"<=", Expectation::Op::LessEqual},
        {">", Expectation::Op::Greater}, {">=", Expectation::Op::GreaterEqual},
    };
    const auto found = ops.find(word);
    if (found == ops.end())
        throw ParseError{"unknown operator '" + word + "' (one of == != < <= > >=)"};
    return found->second;
}

// A number, true, false, null, a "quoted string" or a bare word.
JsonValue parseExpectedValue(const std::string& text)
{
    // Quotes are looked at first, so "true" and "12" in quotes stay strings. The text between them
    // is taken as it stands, with no escapes.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return JsonValue(text.substr(1, text.size() - 2));
    // text must not be empty; parseExpectation sees to that by asking for three words. A lone
    // quote ends up here as well, because the size test above keeps it from being both the opening
    // and the closing one.
    if (text.front() == '"')
        throw ParseError{"unterminated string " + text};
    if (text.find_first_of(" \t") != std::string::npos)
        throw ParseError{"the value '" + text + "' has spaces; put it in double quotes"};
    if (text == "true")
        return JsonValue(true);
    if (text == "false")
        return JsonValue(false);
    if (text == "null")
        return JsonValue(nullptr);
    // Whatever is not wholly a number is a bare word, so 1.5 gives a number and 1.5x a string.
    if (const auto number = toNumber(text))
        return JsonValue(*number);
    return JsonValue(text);
}

Expectation parseExpectation(const std::string& line)
{
    const std::string rest = restOfLine(line, "expect");
    const std::vector<std::string> words = splitWords(rest);
    if (words.size() < 3)
        throw ParseError{"usage: expect PATH OP VALUE"};
    Expectation expectation;
    PathParse path = parsePath(words[0]);
    if (!path.path)
        throw ParseError{path.error};
    expectation.path = std::move(*path.path);
    expectation.op = parseOp(words[1]);
    // The value is cut from the line and not taken from words, which would lose the blanks inside
    // a quoted string. The search starts behind the path, so it finds the operator itself: for a
    // == "x  y" that is position 2, and the value keeps both of its blanks.
    const std::size_t opAt = rest.find(words[1], words[0].size());
    const std::string valueText = trim(rest.substr(opAt + words[1].size()));
    expectation.expected = parseExpectedValue(valueText);
    const auto type = expectation.expected.type();
    const bool ordered = expectation.op != Expectation::Op::Equal && expectation.op != Expectation::Op::NotEqual;
    // An order makes no sense for these values, and holds relies on their coming with == or !=
    // alone.
    if (ordered && (type == JsonValue::Type::Bool || type == JsonValue::Type::Null))
        throw ParseError{"'" + words[1] + "' compares numbers and words, not " + valueText};
    expectation.text = rest;
    return expectation;
}

using Kind = Command::Kind;

void parseTouch(Command& command, const std::vector<std::string>& words, const char* usage)
{
    expectArguments(words, 2, usage);
    command.x1 = coordinate(words[1]);
    command.y1 = coordinate(words[2]);
}

void parseDrag(Command& command, const std::vector<std::string>& words)
{
    expectArguments(words, 5, "drag X1 Y1 X2 Y2 FRAMES");
    command.x1 = coordinate(words[1]);
    command.y1 = coordinate(words[2]);
    command.x2 = coordinate(words[3]);
    command.y2 = coordinate(words[4]);
    // A drag takes one frame or more, while wait also accepts 0.
    command.frames = frameCount(words[5], 1);
}

// The names of pad NAME down|up, in both directions.
struct NamedPadButton {
    const char* name;
    engine::PadButton button;
};
// padButtonNamed and padButtonName both search this table, so one new row covers reading and
// writing a button's name.
constexpr NamedPadButton kPadButtonNames[] = {
    {"a", engine::PadButton::A},   {"b", engine::PadButton::B},       {"x", engine::PadButton::X},
    {"y", engine::PadButton::Y},   {"start", engine::PadButton::Start}, {"back", engine::PadButton::Back},
    {"up", engine::PadButton::Up}, {"down", engine::PadButton::Down}, {"left", engine::PadButton::Left},
    {"right", engine::PadButton::Right},
};

// Whether "key NAME down|up" or "pad NAME down|up" presses (down) or
// releases; the caller reads the name.
bool parseDirection(const std::vector<std::string>& words, const char* usage)
{
    // The count is checked first, as words[2] is read right after it. Callers may then read
    // words[1] without a check of their own.
    if (words.size() != 3 || (words[2] != "down" && words[2] != "up"))
        throw ParseError{usage};
    return words[2] == "down";
}

void parseKey(Command& command, const std::vector<std::string>& words)
{
    command.keyDown = parseDirection(words, "usage: key NAME down|up");
    const auto key = keyNamed(words[1]);
    if (!key)
        throw ParseError{"unknown key '" + words[1] + "' (left right up down space, or a letter a to z)"};
    command.key = *key;
}

// pad NAME down|up presses a button of the gamepad; pad stick X Y tilts
// its left stick, each axis from -1 to 1 with y up.
void parsePad(Command& command, const std::vector<std::string>& words)
{
    constexpr const char* usage = "usage: pad a|b|x|y|start|back|up|down|left|right down|up, or pad stick X Y";
    if (words.size() >= 2 && words[1] == "stick") {
        if (words.size() != 4)
            throw ParseError{usage};
        // The kind is set here and not in parseLine, because the one word pad stands for two kinds
        // of command.
        command.kind = Kind::PadStick;
        command.x1 = coordinate(words[2]);
        command.y1 = coordinate(words[3]);
        if (std::fabs(command.x1) > 1 || std::fabs(command.y1) > 1)
            throw ParseError{"the stick tilts from -1 to 1 along each axis"};
        return;
    }
    command.kind = Kind::Pad;
    command.keyDown = parseDirection(words, usage);
    const auto button = padButtonNamed(words[1]);
    if (!button)
        throw ParseError{"unknown pad button '" + words[1] + "' (one of a b x y start back up down left right)"};
    command.padButton = *button;
}

void parseConfirm(Command& command, const std::vector<std::string>& words)
{
    static const std::map<std::string, ExitAnswer> answers{
        {"yes", ExitAnswer::Yes}, {"no", ExitAnswer::No}, {"none", ExitAnswer::Unavailable}};
    // A wrong number of words is treated as an unknown answer, so both mistakes end in the same
    // usage message.
    const auto found = words.size() == 2 ? answers.find(words[1]) : answers.end();
    if (found == answers.end())
        throw ParseError{"usage: confirm yes|no|none"};
    command.answer = found->second;
}

std::string fileArgument(const std::string& line, const std::string& word, const char* usage)
{
    // The name is the whole rest of the line, so it may contain blanks and takes no quotes: quotes
    // would become part of it.
    std::string file = restOfLine(line, word);
    if (file.empty())
        throw ParseError{std::string("usage: ") + usage};
    return file;
}

Command parseLine(const std::string& line, int number)
{
    const std::vector<std::string> words = splitWords(line);
    // parseScript passes trimmed lines that are not empty, so there is a first word.
    const std::string& word = words[0];
    Command command;
    command.line = number;
    // The commands without arguments. A new one needs just a row here, since the check for extra
    // words is shared below.
    static const std::map<std::string, Kind> plain{
        {"back", Kind::Back}, {"background", Kind::Background}, {"foreground", Kind::Foreground},
        {"surface", Kind::Surface}, {"quit", Kind::Quit},
    };
    if (const auto found = plain.find(word); found != plain.end()) {
        command.kind = found->second;
        expectArguments(words, 0, word.c_str());
    } else if (word == "wait") {
        command.kind = Kind::Wait;
        expectArguments(words, 1, "wait FRAMES");
        command.frames = frameCount(words[1], 0);
    } else if (word == "down" || word == "move" || word == "up" || word == "tap") {
        command.kind = word == "down" ? Kind::Down : word == "move" ? Kind::Move : word == "up" ? Kind::Up : Kind::Tap;
        parseTouch(command, words, (word + " X Y").c_str());
    } else if (word == "drag") {
        command.kind = Kind::Drag;
        parseDrag(command, words);
    } else if (word == "screenshot") {
        command.kind = Kind::Screenshot;
        command.text = fileArgument(line, word, "screenshot FILE.png");
    } else if (word == "dump") {
        command.kind = Kind::Dump;
        command.text = fileArgument(line, word, "dump FILE.json");
    } else if (word == "log") {
        command.kind = Kind::Log;
        // Unlike a file name, the text of a log line may be empty.
        command.text = restOfLine(line, word);
    } else if (word == "expect") {
        command.kind = Kind::Expect;
        command.expect = parseExpectation(line);
    } else if (word == "key") {
        command.kind = Kind::Key;
        parseKey(command, words);
    } else if (word == "pad") {
        parsePad(command, words);
    } else if (word == "confirm") {
        command.kind = Kind::Confirm;
        parseConfirm(command, words);
    } else {
        throw ParseError{"unknown command '" + word + "'"};
    }
    return command;
}

// The setup commands: the seed, the level opened at once, saved values and
// data files, all put in place before the launch.
bool isSetupWord(const std::string& word)
{
    return word == "seed" || word == "level" || word == "setting" || word == "data";
}

// Reads a decimal whole number with an optional sign and gives nothing for anything else. long has
// 32 or 64 bits depending on the platform, so callers with a narrower range have to check it
// themselves.
std::optional<long> signedNumber(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE)
        return std::nullopt;
    return value;
}

engine::Settings::Value settingValue(const SavedValue& saved, const std::string& word)
{
    // The type of the global behind the key decides how the word is read, so 1 is refused for a
    // true-or-false setting and true for a number.
    if (std::holds_alternative<bool*>(saved.global)) {
        if (word != "true" && word != "false")
            throw ParseError{"setting " + saved.key + " takes true or false, not '" + word + "'"};
        return word == "true";
    }
    const auto number = signedNumber(word);
    // Where long has 64 bits, 2147483648 is read without trouble and stopped here; where it has
    // 32, signedNumber has already given nothing.
    if (!number || *number < INT32_MIN || *number > INT32_MAX)
        throw ParseError{"setting " + saved.key + " takes a 32-bit whole number, not '" + word + "'"};
    return static_cast<std::int32_t>(*number);
}

void parseSetting(const std::vector<std::string>& words, SessionStart& start)
{
    expectArguments(words, 2, "setting KEY VALUE");
    const auto& saved = savedValues();
    // A key has to be one of the saved values, so a misspelt one stops the script. The entry found
    // also tells settingValue which type to read.
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const SavedValue& v) { return v.key == words[1]; });
    if (found == saved.end())
        throw ParseError{"unknown saved key '" + words[1] + "'"};
    for (const auto& setting : start.settings) {
        if (setting.first == words[1])
            throw ParseError{"setting " + words[1] + " is given twice"};
    }
    start.settings.emplace_back(words[1], settingValue(*found, words[2]));
}

void parseSetup(const std::vector<std::string>& words, SessionStart& start)
{
    const std::string& word = words[0];
    if (word == "setting")
        return parseSetting(words, start);
    // Past the line above the word is seed or level, which share the form of one number; data goes
    // to parseDataBlock and does not come here.
    expectArguments(words, 1, (word + " N").c_str());
    const auto number = signedNumber(words[1]);
    if (word == "seed") {
        if (!number)
            throw ParseError{"bad seed '" + words[1] + "'"};
        if (start.seed)
            throw ParseError{"the seed is given twice"};
        start.seed = *number;
        return;
    }
    if (!number || *number < kFirstLevel || *number > kLastLevel)
        throw ParseError{"level takes a level from " + std::to_string(kFirstLevel) + " to " +
                         std::to_string(kLastLevel) + ", not " + words[1]};
    if (start.level)
        throw ParseError{"the level is given twice"};
    start.level = static_cast<int>(*number);
}

// data FILE <<MARKER, then the file's lines, each ending in a newline, up to
// the line MARKER. Returns the index of that line.
std::size_t parseDataBlock(const std::vector<std::string>& lines, std::size_t header, SessionStart& start)
{
    const std::vector<std::string> words = splitWords(lines[header]);
    // At least one character has to follow the <<. With an empty marker the first blank line of
    // the contents would end the block.
    if (words.size() != 3 || words[2].size() <= 2 || words[2].compare(0, 2, "<<") != 0)
        throw ParseError{"usage: data FILE <<MARKER"};
    const std::string& name = words[1];
    if (!isDataFileName(name)) {
        std::string names;
        for (const std::string& known : FileParse::dataFileNames())
            names += (names.empty() ? "" : " or ") + known;
        throw ParseError{"data takes " + names + ", not '" + name + "'"};
    }
    for (const DataFile& file : start.dataFiles) {
        if (file.name == name)
            throw ParseError{"data " + name + " is given twice"};
    }
    const std::string marker = words[2].substr(2);
    DataFile file{name, {}};
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        // Trimmed before the comparison, so blanks around the marker or the '\r' of a "\r\n" line
        // do not keep it from matching. The contents therefore cannot have a line that is just the
        // marker.
        if (trim(lines[i]) == marker) {
            start.dataFiles.push_back(std::move(file));
            // The loop in parseScript adds one to this and goes on behind the marker: a header at
            // index 4 with two lines of contents returns 7, and the next line read is 8.
            return i;
        }
        // Kept untrimmed, so blanks, a '\r' and lines that start with # all stay part of the file.
        file.contents += lines[i] + "\n";
    }
    throw ParseError{"data " + name + " has no line " + marker + " to end it"};
}

bool compareNumbers(double actual, Expectation::Op op, double expected)
{
    switch (op) {
    // Equal and NotEqual are exact opposites and the only two that use the tolerance. The others
    // compare exactly, so for an actual 5.00005 and an expected 5 both == and > hold.
    case Expectation::Op::Equal: return std::fabs(actual - expected) <= kEqualTolerance;
    case Expectation::Op::NotEqual: return std::fabs(actual - expected) > kEqualTolerance;
    case Expectation::Op::Less: return actual < expected;
    case Expectation::Op::LessEqual: return actual <= expected;
    case Expectation::Op::Greater: return actual > expected;
    case Expectation::Op::GreaterEqual: return actual >= expected;
    }
    return false;
}

// Serves strings and bools. Strings compare character by character and not by the number they
// spell, so "10" is less than "9".
template <class T>
bool compareOrdered(const T& actual, Expectation::Op op, const T& expected)
{
    switch (op) {
    case Expectation::Op::Equal: return actual == expected;
    case Expectation::Op::NotEqual: return actual != expected;
    case Expectation::Op::Less: return actual < expected;
    case Expectation::Op::LessEqual: return actual <= expected;
    case Expectation::Op::Greater: return actual > expected;
    case Expectation::Op::GreaterEqual: return actual >= expected;
    }
    return false;
}

bool holds(const JsonValue& actual, const Expectation& expectation)
{
    const JsonValue& expected = expectation.expected;
    // Values of different types are unequal and have no order: the number 1 against the string "1"
    // satisfies != and nothing else. Past this point both sides can be read as the expected type.
    if (actual.type() != expected.type())
        return expectation.op == Expectation::Op::NotEqual;
    switch (expected.type()) {
    case JsonValue::Type::Number: return compareNumbers(actual.asNumber(), expectation.op, expected.asNumber());
    case JsonValue::Type::String: return compareOrdered(actual.asString(), expectation.op, expected.asString());
    case JsonValue::Type::Bool: return compareOrdered(actual.asBool(), expectation.op, expected.asBool());
    // Both sides are null here. parseExpectation refuses an order with null, so the operator left
    // besides == is !=, which does not hold.
    case JsonValue::Type::Null: return expectation.op == Expectation::Op::Equal;
    // parseExpectedValue makes neither arrays nor objects, so a parsed expectation does not come
    // here.
    default: return false;
    }
}

std::string quoteActual(const JsonValue& actual)
{
    std::string text = toCompactJson(actual);
    if (text.size() > kMaxQuotedActual)
        text = text.substr(0, kMaxQuotedActual) + "...";
    // An expect line cannot spell an array or an object, so the type is named to show that the
    // path stops short of a plain value.
    if (actual.type() == JsonValue::Type::Array || actual.type() == JsonValue::Type::Object)
        return text + " (" + typeName(actual.type()) + ")";
    return text;
}

} // namespace

std::optional<engine::KeyCode> keyNamed(const std::string& name)
{
    using engine::KeyCode;
    // Built once, on the first call. The letters are filled in by their distance from the first
    // one, so KeyCode has to run from A to Z without gaps: distance 2 pairs c with the code two
    // after KeyCode::A.
    static const std::map<std::string, KeyCode> keys = [] {
        std::map<std::string, KeyCode> named{
            {"left", KeyCode::Left}, {"right", KeyCode::Right}, {"up", KeyCode::Up},
            {"down", KeyCode::Down}, {"space", KeyCode::Space},
        };
        for (int letter = 0; letter <= int(KeyCode::Z) - int(KeyCode::A); ++letter)
            named[std::string(1, char('a' + letter))] = static_cast<KeyCode>(int(KeyCode::A) + letter);
        return named;
    }();
    const auto found = keys.find(name);
    if (found == keys.end())
        return std::nullopt;
    return found->second;
}

std::string keyName(engine::KeyCode key)
{
    using engine::KeyCode;
    switch (key) {
    case KeyCode::Left: return "left";
    case KeyCode::Right: return "right";
    case KeyCode::Up: return "up";
    case KeyCode::Down: return "down";
    case KeyCode::Space: return "space";
    // Any other key is taken for a letter, by its distance from A. Callers should pass only keys
    // that keyNamed can return, since another code would give a character that is no key's name.
    default: return std::string(1, char('a' + (int(key) - int(KeyCode::A))));
    }
}

std::optional<engine::PadButton> padButtonNamed(const std::string& name)
{
    for (const NamedPadButton& named : kPadButtonNames)
        if (name == named.name)
            return named.button;
    return std::nullopt;
}

std::string padButtonName(engine::PadButton button)
{
    for (const NamedPadButton& named : kPadButtonNames)
        if (button == named.button)
            return named.name;
    // A button without a row in the table has an empty name.
    return {};
}

ScriptParse parseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::vector<std::string> lines;
    std::istringstream in(text);
    // All lines are split up front because a data block reads on past its own header line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Lives outside the try so that the handler still knows the line. It counts from 0, and the 1
    // is added where a line number is shown.
    std::size_t index = 0;
    try {
        for (; index < lines.size(); ++index) {
            const std::string trimmed = trim(lines[index]);
            if (trimmed.empty() || trimmed.front() == '#')
                continue;
            // Comments have been skipped by now and the contents of a data block are jumped over,
            // so this check covers just the lines that are read as commands or setup.
            refuseControlCharacters(trimmed);
            const std::vector<std::string> words = splitWords(trimmed);
            if (!isSetupWord(words[0])) {
                script.commands.push_back(parseLine(trimmed, static_cast<int>(index + 1)));
                continue;
            }
            // The start is set up before the launch, whatever comes between.
            if (!script.commands.empty())
                throw ParseError{words[0] + " sets up the start; it goes before every other command"};
            // A data block moves index on to its closing marker. If it throws, the assignment does
            // not happen, so the error names the header line and not the end of the file.
            if (words[0] == "data")
                index = parseDataBlock(lines, index, script.start);
            else
                parseSetup(words, script.start);
        }
    } catch (const ParseError& error) {
        // An error at index 11 starts with the script's name and :12:. The commands read so far
        // are dropped, so a caller does not get half a script.
        return {std::nullopt, name + ":" + std::to_string(index + 1) + ": " + error.message};
    }
    return {std::move(script), {}};
}

ScriptParse loadScript(const std::string& path)
{
    const engine::FileRead read = engine::readFile(path, kMaxScriptBytes);
    if (!read.data)
        return {std::nullopt, "script " + path + " " + read.describe()};
    // The path serves as the script's name, so errors in its lines begin with it.
    return parseScript(*read.data, path);
}

std::optional<std::string> checkExpectation(const JsonValue& dump, const Expectation& expectation)
{
    const PathResult result = evaluatePath(dump, expectation.path);
    // A path that leads nowhere fails under every operator, != included, because there is no value
    // to compare. An empty return means that the expectation holds.
    if (!result.value)
        return result.error;
    if (holds(*result.value, expectation))
        return std::nullopt;
    return "actual " + quoteActual(*result.value);
}

} // namespace host
