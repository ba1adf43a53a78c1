/*
 * Turns the text of a scenario script into a Script: the setup of the start, then the commands in
 * order, each with its line number. Outside data blocks, a line is trimmed and split into words,
 * and its first word picks the parser. Parsers return a result or throw ParseError, which
 * parseScript turns into a message with the script's name and line. Reading thus stops at the
 * first mistake, and no partial script comes back. Setup lines and data blocks fill one shared
 * SessionStart and must come before the first command.
 */
#include "host/ScriptParser.hpp"

#include "host/ScriptWords.hpp"
#include "host/Session.hpp"

#include "app/SavedValues.hpp"
#include "data/FileParse.hpp"

#include "engine/FileUtils.hpp"
#include "engine/TextFormat.hpp"
#include "engine/TextNumbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <sstream>

namespace host {

namespace {

// Plenty for any scenario, and small enough that frame counts never overflow.
constexpr std::uint64_t kMaxFrames = 1000000000ull;
// Far off the 480 x 800 surface (a recording keeps wherever the pointer
// went), yet safely inside what a float, and every whole pixel computed
// from it, can hold.
constexpr double kMaxCoordinate = 100000000;
// Scenario scripts are a few hundred lines.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;

// Thrown by the helpers below and caught in parseScript, which adds the script's name and line. A
// line of 0 means the line parseScript is at.
struct ParseError {
    std::string message;
    // The 1-based line it is on, when not the command's own.
    std::size_t line = 0;
};

// A command line: its words, and the text after the command word, for the
// commands that take the rest of the line.
struct Line {
    // Holds at least the command word, since lineOf gets text that is trimmed and not empty;
    // parsers read words[0] unchecked.
    std::vector<std::string> words;
    std::string rest;
};

std::string usage(std::string_view word, std::string_view arguments = {})
{
    return "usage: " + std::string(word) + (arguments.empty() ? "" : " ") + std::string(arguments);
}

// The count leaves out the command word, hence the + 1: "tap 10 20" has three words and passes
// with a count of 2. Callers index words right after this, so it has to run first.
void expectArguments(const Line& line, std::size_t count, std::string_view arguments = {})
{
    if (line.words.size() != count + 1)
        throw ParseError{usage(line.words[0], arguments)};
}

void refuseControlCharacters(const std::string& line)
{
    // A carriage return inside a command line is refused too. One at its end was already trimmed
    // off, so scripts with CRLF line ends still parse.
    if (const auto byte = controlCharacterIn(line, false))
        throw ParseError{engine::formatText("control character 0x%02X in the line", *byte)};
}

float coordinate(const std::string& word)
{
    const auto value = engine::readNumber(word);
    if (!value)
        throw ParseError{"bad number '" + word + "'"};
    // Checked on the number as read, before it is narrowed to a float.
    if (std::fabs(*value) > kMaxCoordinate)
        throw ParseError{"coordinate '" + word + "' is out of range (at most " + std::to_string(int(kMaxCoordinate)) +
                         " either way)"};
    return static_cast<float>(*value);
}

engine::Vec2 point(const std::string& x, const std::string& y)
{
    return {coordinate(x), coordinate(y)};
}

std::uint64_t frameCount(const std::string& word, std::uint64_t minimum)
{
    // The lower bound of 0 keeps negative counts out, so the casts to unsigned below cannot wrap.
    const auto count = engine::readInteger(word, 0, std::int64_t(kMaxFrames));
    if (!count) {
        // A number past the limit says so rather than that it is none.
        const auto number = engine::readNumber(word);
        // 2000000000 is outside the integer range above but reads as a number over the limit, so
        // it is called too large; "2.5" or "abc" falls through to the message below.
        if (number && *number > double(kMaxFrames))
            throw ParseError{"frame count '" + word + "' is too large"};
        throw ParseError{"bad frame count '" + word + "' (a whole number)"};
    }
    if (std::uint64_t(*count) < minimum)
        throw ParseError{"frame count must be at least " + std::to_string(minimum)};
    return std::uint64_t(*count);
}

// A number, true, false, null, a "quoted string" or a bare word.
JsonValue parseExpectedValue(const std::string& text)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Quoted text is handled before anything else, so "true" or "12" in quotes stays a string.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return JsonValue(text.substr(1, text.size() - 2));
    // front() needs text that is not empty; parseExpect sees to that by asking for three words
    // first.
    if (text.front() == '"')
        throw ParseError{"unterminated string " + text};
    if (splitWords(text).size() > 1)
        throw ParseError{"the value '" + text + "' has spaces; put it in double quotes"};
    if (const auto truth = valueNamed(kTruthWords, text))
        return JsonValue(*truth);
    if (text == kNullWord)
        return JsonValue(nullptr);
    // Tried after the named values and before the fallback: 12 becomes a number, while a word that
    // is none of these is kept as a string.
    if (const auto number = engine::readNumber(text))
        return JsonValue(*number);
    return JsonValue(text);
}

// The words give the path and the operator, but the value is cut from the raw rest of the line, so
// runs of spaces inside a quoted value survive.
Command::Action parseExpect(const Line& line)
{
    const std::string& rest = line.rest;
    const std::vector<std::string> words = splitWords(rest);
    if (words.size() < 3)
        throw ParseError{usage(kExpectWord, "PATH OP VALUE")};
    Expectation expectation;
    PathParse path = parsePath(words[0]);
    if (!path.path)
        throw ParseError{path.error};
    expectation.path = std::move(*path.path);
    const auto op = valueNamed(kOperatorWords, words[1]);
    if (!op)
        throw ParseError{"unknown operator '" + words[1] + "' (one of " + joinedWords(kOperatorWords, " ") + ")"};
    expectation.op = *op;
    // The search starts past the path, so the operator's text inside the path is not taken for the
    // operator. With a two-character operator OP in a.b OP "x  y", it starts at 3 and finds 4, and
    // the value is the trimmed text from 6 on.
    const std::size_t opAt = rest.find(words[1], words[0].size());
    const std::string valueText = trimLine(std::string_view(rest).substr(opAt + words[1].size()));
    expectation.expected = parseExpectedValue(valueText);
    const auto type = expectation.expected.type();
    // Any operator other than these two counts as an ordering, including one added to the enum
    // later, and is refused for true, false and null.
    const bool ordered = *op != Expectation::Op::Equal && *op != Expectation::Op::NotEqual;
    if (ordered && (type == JsonValue::Type::Bool || type == JsonValue::Type::Null))
        throw ParseError{"'" + words[1] + "' compares numbers and words, not " + valueText};
    expectation.text = rest;
    return expectation;
}

Command::Action parseWait(const Line& line)
{
    expectArguments(line, 1, "FRAMES");
    // Waiting 0 frames is allowed, unlike a drag, which must last at least one.
    return Wait{frameCount(line.words[1], 0)};
}

Command::Action parseTap(const Line& line)
{
    expectArguments(line, 2, "X Y");
    return Tap{point(line.words[1], line.words[2])};
}

Command::Action parseDrag(const Line& line)
{
    expectArguments(line, 5, "X1 Y1 X2 Y2 FRAMES");
    const auto& words = line.words;
    return Drag{point(words[1], words[2]), point(words[3], words[4]), frameCount(words[5], 1)};
}

// Whether "key NAME down|up" or "pad NAME down|up" presses (down) or
// releases; the caller reads the name.
bool direction(const Line& line, const std::string& usageText)
{
    // A wrong number of words and an unknown direction both end up empty here and get the same
    // usage message. The test below asks whether a direction was found, not whether it is down.
    const auto down = line.words.size() == 3 ? valueNamed(kDirectionWords, line.words[2]) : std::nullopt;
    if (!down)
        throw ParseError{usageText};
    return *down;
}

Command::Action parseKey(const Line& line)
{
    // Comes before the name is looked up, because it also proves there are three words, so that
    // words[1] exists.
    const bool down = direction(line, usage(kKeyWord, "NAME " + joinedWords(kDirectionWords, "|")));
    const auto key = valueNamed(kKeyWords, line.words[1]);
    if (!key) {
        std::string named;
        // Lists the keys with longer names; the single letters are left out because the message
        // sums them up as a to z.
        for (const auto& word : kKeyWords)
            if (word.word.size() > 1)
                named += (named.empty() ? "" : " ") + std::string(word.word);
        throw ParseError{"unknown key '" + line.words[1] + "' (" + named + ", or a letter a to z)"};
    }
    return Input(KeyChange{*key, down});
}

// pad NAME down|up presses a button of the gamepad; pad stick X Y tilts
// its left stick.
Command::Action parsePad(const Line& line)
{
    const std::string buttons = joinedWords(kPadButtonWords, "|") + " " + joinedWords(kDirectionWords, "|");
    const std::string stick = std::string(kPadWord) + " " + std::string(kStickWord) + " X Y";
    const std::string usageText = usage(kPadWord, buttons + ", or " + stick);
    const auto& words = line.words;
    // The stick form has to be caught before direction(), which accepts exactly three words and
    // would refuse the four of "pad stick X Y".
    if (words.size() >= 2 && words[1] == kStickWord) {
        if (words.size() != 4)
            throw ParseError{usageText};
        const engine::Vec2 tilt = point(words[2], words[3]);
        // point() only applies the wide limit for coordinates, so the narrower range of a tilt is
        // checked here. Both -1 and 1 are allowed.
        if (std::fabs(tilt.x) > 1 || std::fabs(tilt.y) > 1)
            throw ParseError{"the stick tilts from -1 to 1 along each axis"};
        return Input(StickTilt{tilt});
    }
    const bool down = direction(line, usageText);
    const auto button = valueNamed(kPadButtonWords, words[1]);
    if (!button)
        throw ParseError{"unknown pad button '" + words[1] + "' (one of " + joinedWords(kPadButtonWords, " ") + ")"};
    return Input(PadButtonChange{*button, down});
}

Command::Action parseConfirm(const Line& line)
{
    // A missing, extra or unknown answer leaves this empty, and all three get the usage message.
    const auto answer = line.words.size() == 2 ? valueNamed(kAnswerWords, line.words[1]) : std::nullopt;
    if (!answer)
        throw ParseError{usage(kConfirmWord, joinedWords(kAnswerWords, "|"))};
    return Confirm{*answer};
}

// The rest of the line names a file, spaces and all.
std::string fileArgument(const Line& line, std::string_view arguments)
{
    // The rest is already trimmed, so empty means that no name was given.
    if (line.rest.empty())
        throw ParseError{usage(line.words[0], arguments)};
    return line.rest;
}

Command::Action parseScreenshot(const Line& line)
{
    return Screenshot{fileArgument(line, "FILE.png")};
}

Command::Action parseDump(const Line& line)
{
    return Dump{fileArgument(line, "FILE.json")};
}

Command::Action parseLog(const Line& line)
{
    // Takes the rest unchecked, so a bare log command is valid and has an empty text.
    return Log{line.rest};
}

Command::Action parseQuit(const Line& line)
{
    expectArguments(line, 0);
    return Quit{};
}

// Pairs a command word with the function that parses its line. A new command needs a row in
// kCommands, or parseAction reports it as unknown.
struct CommandSyntax {
    std::string_view word;
    Command::Action (*parse)(const Line& line);
};

// The commands besides the touches and the signals, which are read from
// their own tables.
constexpr CommandSyntax kCommands[] = {
    {kWaitWord, parseWait},       {kTapWord, parseTap},       {kDragWord, parseDrag},
    {kKeyWord, parseKey},         {kPadWord, parsePad},       {kScreenshotWord, parseScreenshot},
    {kDumpWord, parseDump},       {kExpectWord, parseExpect}, {kLogWord, parseLog},
    {kConfirmWord, parseConfirm}, {kQuitWord, parseQuit},
};

// Looks in the touch words, then the signal words, then kCommands, and the first match wins. A
// word added to two of these tables would reach only the earlier one.
Command::Action parseAction(const Line& line)
{
    const std::string& word = line.words[0];
    if (const auto phase = valueNamed(kTouchWords, word)) {
        expectArguments(line, 2, "X Y");
        return Input(Touch{*phase, point(line.words[1], line.words[2])});
    }
    if (const auto signal = valueNamed(kSignalWords, word)) {
        expectArguments(line, 0);
        return Input(*signal);
    }
    for (const CommandSyntax& command : kCommands) {
        if (command.word == word)
            return command.parse(line);
    }
    throw ParseError{"unknown command '" + word + "'"};
}

engine::Settings::Value settingValue(const SavedValue& saved, const std::string& word)
{
    // The type of pointer the saved value holds decides what the script may give: a bool takes a
    // truth word, anything else a 32-bit whole number. The global itself is neither read nor
    // written here.
    if (std::holds_alternative<bool*>(saved.global)) {
        const auto truth = valueNamed(kTruthWords, word);
        if (!truth)
            throw ParseError{"setting " + saved.key + " takes " + joinedWords(kTruthWords, " or ") + ", not '" + word +
                             "'"};
        return *truth;
    }
    const auto number = engine::readInteger<std::int32_t>(word);
    if (!number)
        throw ParseError{"setting " + saved.key + " takes a 32-bit whole number, not '" + word + "'"};
    return *number;
}

// The key must be among the saved values and not given before. The value is parsed last, so a bad
// one adds nothing to the settings, which stay in script order.
void parseSetting(const Line& line, SessionStart& start)
{
    expectArguments(line, 2, "KEY VALUE");
    const std::string& key = line.words[1];
    const auto& saved = savedValues();
    const auto found = std::find_if(saved.begin(), saved.end(), [&](const SavedValue& v) { return v.key == key; });
    if (found == saved.end())
        throw ParseError{"unknown saved key '" + key + "'"};
    for (const auto& setting : start.settings) {
        if (setting.first == key)
            throw ParseError{"setting " + key + " is given twice"};
    }
    start.settings.emplace_back(key, settingValue(*found, line.words[2]));
}

void parseSeed(const Line& line, SessionStart& start)
{
    expectArguments(line, 1, "N");
    // The range is that of long, which is 32 bits on some platforms and 64 on others, so a large
    // seed may parse on one and be refused on another.
    const auto seed = engine::readInteger<long>(line.words[1]);
    if (!seed)
        throw ParseError{"bad seed '" + line.words[1] + "'"};
    if (start.seed)
        throw ParseError{"the seed is given twice"};
    start.seed = *seed;
}

void parseLevel(const Line& line, SessionStart& start)
{
    expectArguments(line, 1, "N");
    // Text that is no number and a level outside the range both come back empty and share one
    // message.
    const auto level = engine::readInteger(line.words[1], kFirstLevel, kLastLevel);
    if (!level)
        throw ParseError{"level takes a level from " + std::to_string(kFirstLevel) + " to " +
                         std::to_string(kLastLevel) + ", not " + line.words[1]};
    if (start.level)
        throw ParseError{"the level is given twice"};
    start.level = static_cast<int>(*level);
}

// Like CommandSyntax, except that the parser writes into the start instead of returning an action.
struct SetupSyntax {
    std::string_view word;
    void (*parse)(const Line& line, SessionStart& start);
};

// The setup commands of one line; data blocks, which take the lines after
// theirs, are read apart.
constexpr SetupSyntax kSetups[] = {{kSeedWord, parseSeed}, {kLevelWord, parseLevel}, {kSettingWord, parseSetting}};

// Returns a pointer into the static table, or null for any other word. That includes the data
// word, which parseScript tests for itself.
const SetupSyntax* setupNamed(std::string_view word)
{
    const auto found = std::find_if(std::begin(kSetups), std::end(kSetups),
                                    [&](const SetupSyntax& setup) { return setup.word == word; });
    return found == std::end(kSetups) ? nullptr : found;
}

// data FILE <<MARKER, then the file's lines, each ending in a newline, up to
// the line MARKER. Returns the index of that line.
std::size_t parseDataBlock(const Line& line, const std::vector<std::string>& lines, std::size_t header,
                           SessionStart& start)
{
    const auto& words = line.words;
    // The marker needs at least one character after the opening: "<<END" passes and gives END,
    // while a bare "<<" is refused.
    if (words.size() != 3 || words[2].size() <= kBlockOpening.size() || !words[2].starts_with(kBlockOpening))
        throw ParseError{usage(kDataWord, "FILE " + std::string(kBlockOpening) + "MARKER")};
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
    const std::string marker = words[2].substr(kBlockOpening.size());
    // Filled on the side and moved into the start once the marker is found, so a block without an
    // end leaves no file behind.
    DataFile file{name, {}};
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        // Compared trimmed, so the marker may be indented or followed by a carriage return. Blank
        // lines and lines starting with # are ordinary contents here, not skipped.
        if (trimLine(lines[i]) == marker) {
            start.dataFiles.push_back(std::move(file));
            return i;
        }
        // Carriage returns are let through and kept in the contents. The error carries its own
        // line, as parseScript would otherwise blame the header.
        if (const auto byte = controlCharacterIn(lines[i], true))
            throw ParseError{engine::formatText("control character 0x%02X in a line of data %s", *byte, name.c_str()),
                             i + 1};
        file.contents += lines[i] + "\n";
    }
    // No line is set, so the error points at the header, where the block without an end begins.
    throw ParseError{"data " + name + " has no line " + marker + " to end it"};
}

// Relies on the text being trimmed and not empty: it then starts with the command word, and
// cutting that word's length leaves the rest. "log a  b" gives the words log, a and b, and the
// rest "a  b" with both spaces.
Line lineOf(const std::string& trimmed)
{
    Line line{splitWords(trimmed), {}};
    line.rest = trimLine(std::string_view(trimmed).substr(line.words[0].size()));
    return line;
}

} // namespace

ScriptParse parseScript(const std::string& text, const std::string& name)
{
    Script script;
    script.name = name;
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Declared outside the try so that the catch below can still tell which line failed.
    std::size_t index = 0;
    try {
        for (; index < lines.size(); ++index) {
            const std::string trimmed = trimLine(lines[index]);
            if (trimmed.empty() || trimmed.front() == '#')
                continue;
            // Runs after comments are skipped, so a control character in a comment does no harm to
            // the parse.
            refuseControlCharacters(trimmed);
            const Line line = lineOf(trimmed);
            const std::string& word = line.words[0];
            const SetupSyntax* setup = setupNamed(word);
            if (!setup && word != kDataWord) {
                script.commands.push_back({static_cast<int>(index + 1), parseAction(line)});
                // Commands keep their 1-based line, while index counts from 0.
                continue;
            }
            // The start is set up before the launch, whatever comes between.
            if (!script.commands.empty())
                throw ParseError{word + " sets up the start; it goes before every other command"};
            // A data block moves index to its marker line, and the loop's own step then goes past
            // it: with the header at 4 and the marker at 9, reading goes on at 10.
            if (setup)
                setup->parse(line, script.start);
            else
                index = parseDataBlock(line, lines, index, script.start);
        }
    } catch (const ParseError& error) {
        return {std::nullopt, name + ":" + std::to_string(error.line ? error.line : index + 1) + ": " + error.message};
    }
    return {std::move(script), {}};
}

// The path doubles as the script's name, so parse errors start with it. A file that cannot be read
// gives the reader's own description instead.
ScriptParse loadScript(const std::string& path)
{
    const engine::FileRead read = engine::readFile(path, kMaxScriptBytes);
    if (!read.data)
        return {std::nullopt, "script " + path + " " + read.describe()};
    return parseScript(*read.data, path);
}

} // namespace host
