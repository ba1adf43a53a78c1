/*
 * Turns the text of a scenario into a list of commands, and later tests an expectation against a
 * JSON dump of the game. Parsing goes line by line: each line is trimmed, split into words and
 * handed to the parser its first word selects, and a bad line throws an error that ends the whole
 * parse with its name and line number. Expectations are parsed in full at that stage, path,
 * operator and typed value, so that checking one needs just the dump. Failures reach the caller as
 * text in the result, and the parser keeps no state between calls beyond constant lookup tables.
 */
#include "Script.hpp"

#include "engine/FileUtils.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace desktop {

namespace {

// Plenty for any scenario, and small enough that frame counts never overflow.
constexpr std::uint64_t kMaxFrames = 1000000000ull;
// The tolerance of == and != on numbers, so float fields compare sanely.
constexpr double kEqualTolerance = 1e-4;
constexpr std::size_t kMaxQuotedActual = 200;
// Far off the 480 x 800 surface yet safely inside what a float, and every
// pixel computed from it, can hold.
constexpr double kMaxCoordinate = 100000;
// Scenario scripts are a few hundred lines.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// Words are separated by spaces and tabs; a line ends with "\n" or "\r\n".
constexpr const char* kBlanks = " \t";
constexpr const char* kLineBlanks = " \t\r\n";

// Thrown by the helpers below and caught in parseScript, which puts the script's name and line
// number in front. A message therefore says what is wrong but not where. It does not derive from
// std::exception, so a helper called outside that try block needs its own handler for this type.
struct ParseError {
    std::string message;
};

// Runs of blanks count as one separator, and blanks at either end give no empty words: "tap 10
// 20" becomes tap, 10 and 20. A line of blanks alone gives an empty list.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::size_t start = line.find_first_not_of(kBlanks);
    while (start != std::string::npos) {
        const std::size_t end = line.find_first_of(kBlanks, start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        // After the last word the search starts at the line's end, finds nothing and so ends the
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
    const auto last = text.find_last_not_of(kLineBlanks);
    return text.substr(first, last - first + 1);
}

// Control characters other than the tab have no meaning in a command and
// would be taken as blanks by some readers and as letters by others.
void refuseControlCharacters(const std::string& line)
{
    for (const char c : line) {
        // Where char is signed, the bytes of UTF-8 text are negative and would pass for control
        // characters below 0x20; as unsigned they are 0x80 and up and are let through.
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
    // The word must be the line's first, since it is cut off by length alone. Spacing inside the
    // rest survives, which the split words would lose: "log a   b" gives "a   b".
    const std::string trimmed = trim(line);
    return trim(trimmed.substr(word.size()));
}

// Accepts a word only if the whole of it is a finite number. Empty for anything else, which lets
// parseExpectedValue go on to treat the text as a bare word.
std::optional<double> toNumber(const std::string& word)
{
    if (word.empty())
        return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would make a good
    // number look bad.
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    // With no number at all, end stays at the word's start, so this one test refuses both "abc"
    // and "12px". strtod also reads "inf" and "nan", which the last test turns away.
    if (*end != '\0' || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

float coordinate(const std::string& word)
{
    const auto value = toNumber(word);
    if (!value)
        throw ParseError{"bad number '" + word + "'"};
    // Tested as a double, before the narrowing to float. The limit itself is allowed, and negative
    // positions are too.
    if (std::fabs(*value) > kMaxCoordinate)
        throw ParseError{"coordinate '" + word + "' is out of range (at most " +
                         std::to_string(int(kMaxCoordinate)) + " either way)"};
    return static_cast<float>(*value);
}

std::uint64_t frameCount(const std::string& word, std::uint64_t minimum)
{
    // Digits alone are let through because strtoull would take "-1" and wrap it round to a huge
    // count, and would stop quietly at the "x" of "5x".
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        throw ParseError{"bad frame count '" + word + "' (a whole number)"};
    errno = 0;
    const unsigned long long value = std::strtoull(word.c_str(), nullptr, 10);
    // ERANGE catches what does not fit 64 bits; the second test catches what fits but exceeds the
    // limit.
    if (errno == ERANGE || value > kMaxFrames)
        throw ParseError{"frame count '" + word + "' is too large"};
    if (value < minimum)
        throw ParseError{"frame count must be at least " + std::to_string(minimum)};
    return value;
}

// The count leaves out the command word itself, hence the one added.
void expectArguments(const std::vector<std::string>& words, std::size_t count, const char* usage)
{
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
    // The length test keeps a lone quote from serving as both ends; it falls through to the
    // unterminated error. The inside is taken as it stands, with no escapes. Quotes also fix the
    // type: "100" in quotes is a string and does not equal the number 100.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return JsonValue(text.substr(1, text.size() - 2));
    // front() is safe on this path because parseExpectation has already required a third word, so
    // the text is never empty.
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
    // The value is cut from the raw text, not from the words, so that spaces inside quotes
    // survive. The search starts behind the path, so operator characters in the path cannot match.
    // For "score >= 100" it starts at 5, finds the operator at 6 and takes what follows from 8,
    // trimmed to "100".
    const std::size_t opAt = rest.find(words[1], words[0].size());
    const std::string valueText = trim(rest.substr(opAt + words[1].size()));
    expectation.expected = parseExpectedValue(valueText);
    const auto type = expectation.expected.type();
    // Refused while parsing, so a script that asks whether something is less than true or null
    // never loads.
    const bool ordered = expectation.op != Expectation::Op::Equal && expectation.op != Expectation::Op::NotEqual;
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
    command.frames = frameCount(words[5], 1);
}

// The keys a script can press: the battle's steering, bomb, transform and
// pause keys.
void parseKey(Command& command, const std::vector<std::string>& words)
{
    static const std::map<std::string, engine::KeyCode> keys{
        {"left", engine::KeyCode::Left}, {"right", engine::KeyCode::Right}, {"up", engine::KeyCode::Up},
        {"down", engine::KeyCode::Down}, {"w", engine::KeyCode::W},         {"a", engine::KeyCode::A},
        {"s", engine::KeyCode::S},       {"d", engine::KeyCode::D},         {"space", engine::KeyCode::Space},
        {"t", engine::KeyCode::T},       {"p", engine::KeyCode::P},
    };
    constexpr const char* usage = "usage: key left|right|up|down|w|a|s|d|space|t|p down|up";
    if (words.size() != 3)
        throw ParseError{usage};
    const auto found = keys.find(words[1]);
    if (found == keys.end())
        throw ParseError{"unknown key '" + words[1] + "' (one of left right up down w a s d space t p)"};
    // The key comes first and its state second, so "key down down" presses the down arrow and "key
    // down up" lets it go.
    if (words[2] != "down" && words[2] != "up")
        throw ParseError{usage};
    command.key = found->second;
    command.keyDown = words[2] == "down";
}

// The file name is the whole rest of the line, so it may contain spaces and needs no quotes;
// quotes that are written become part of the name.
std::string fileArgument(const std::string& line, const std::string& word, const char* usage)
{
    std::string file = restOfLine(line, word);
    if (file.empty())
        throw ParseError{std::string("usage: ") + usage};
    return file;
}

// The line must be trimmed and not empty, as parseScript ensures; otherwise there would be no
// first word to read.
Command parseLine(const std::string& line, int number)
{
    refuseControlCharacters(line);
    const std::vector<std::string> words = splitWords(line);
    const std::string& word = words[0];
    Command command;
    command.line = number;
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
        // A wait of 0 frames is valid, while a drag needs at least 1.
        command.frames = frameCount(words[1], 0);
    } else if (word == "down" || word == "move" || word == "up" || word == "tap") {
        command.kind = word == "down" ? Kind::Down : word == "move" ? Kind::Move : word == "up" ? Kind::Up : Kind::Tap;
        // The joined usage text is a temporary that lives until the call returns; an error copies
        // it into its own message, so nothing points at it afterwards.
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
        command.text = restOfLine(line, word);
    } else if (word == "expect") {
        command.kind = Kind::Expect;
        command.expect = parseExpectation(line);
    } else if (word == "key") {
        command.kind = Kind::Key;
        parseKey(command, words);
    } else if (word == "confirm") {
        command.kind = Kind::Confirm;
        expectArguments(words, 1, "confirm yes|no");
        if (words[1] != "yes" && words[1] != "no")
            throw ParseError{"usage: confirm yes|no"};
        command.confirm = words[1] == "yes";
    } else {
        throw ParseError{"unknown command '" + word + "'"};
    }
    return command;
}

// The tolerance applies to == and != alone, and the ordering operators are exact: an actual
// 5.00005 passes both == 5 and > 5.
bool compareNumbers(double actual, Expectation::Op op, double expected)
{
    switch (op) {
    case Expectation::Op::Equal: return std::fabs(actual - expected) <= kEqualTolerance;
    case Expectation::Op::NotEqual: return std::fabs(actual - expected) > kEqualTolerance;
    case Expectation::Op::Less: return actual < expected;
    case Expectation::Op::LessEqual: return actual <= expected;
    case Expectation::Op::Greater: return actual > expected;
    case Expectation::Op::GreaterEqual: return actual >= expected;
    }
    return false;
}

// Used for strings and booleans. Strings compare character by character, not by numeric value, so
// "10" is less than "9". For booleans the parser lets through just == and !=.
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
    // Values of different types are simply unequal: != holds and every other operator fails, with
    // no conversion. So "!= null" passes for any value that is there and is not null.
    if (actual.type() != expected.type())
        return expectation.op == Expectation::Op::NotEqual;
    switch (expected.type()) {
    case JsonValue::Type::Number: return compareNumbers(actual.asNumber(), expectation.op, expected.asNumber());
    case JsonValue::Type::String: return compareOrdered(actual.asString(), expectation.op, expected.asString());
    case JsonValue::Type::Bool: return compareOrdered(actual.asBool(), expectation.op, expected.asBool());
    // Both sides are null here, so == holds and != does not.
    case JsonValue::Type::Null: return expectation.op == Expectation::Op::Equal;
    default: return false;
    }
}

// A text of exactly 200 bytes is kept whole; a longer one is cut there and marked with dots.
// Arrays and objects get their type added, since the parser cannot produce an expected value of
// either kind and the mismatch is then plain.
std::string quoteActual(const JsonValue& actual)
{
    std::string text = toCompactJson(actual);
    if (text.size() > kMaxQuotedActual)
        text = text.substr(0, kMaxQuotedActual) + "...";
    if (actual.type() == JsonValue::Type::Array || actual.type() == JsonValue::Type::Object)
        return text + " (" + typeName(actual.type()) + ")";
    return text;
}

} // namespace

// Returns either the script or an error, never a part of a script: the first bad line discards the
// commands before it. Blank lines and lines starting with # are skipped but still counted, so the
// number matches what an editor shows. A text without commands is a valid, empty script.
ScriptParse parseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Trimming has to come before parseLine: it removes the "\r" that getline leaves on a
        // "\r\n" line, which would otherwise be refused as a control character.
        const std::string trimmed = trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        try {
            script.commands.push_back(parseLine(trimmed, number));
        } catch (const ParseError& error) {
            return {std::nullopt, name + ":" + std::to_string(number) + ": " + error.message};
        }
    }
    return {std::move(script), {}};
}

// The path doubles as the script's name, so a parse error starts with the path and line number.
ScriptParse loadScript(const std::string& path)
{
    const engine::FileRead read = engine::readFile(path, kMaxScriptBytes);
    if (!read.data)
        return {std::nullopt, "script " + path + " " + read.describe()};
    return parseScript(*read.data, path);
}

// Empty means the expectation holds; a text says why it does not. A path that yields no value
// fails with the path's own error whatever the operator, so != does not pass on a missing field.
std::optional<std::string> checkExpectation(const JsonValue& dump, const Expectation& expectation)
{
    const PathResult result = evaluatePath(dump, expectation.path);
    if (!result.value)
        return result.error;
    if (holds(*result.value, expectation))
        return std::nullopt;
    return "actual " + quoteActual(*result.value);
}

} // namespace desktop
