/*
 * Writes inputs, answers, waits, expectations and the setup of a start as script lines, using the
 * same word tables the parser reads with. Single commands come back without a newline, so the
 * caller ends the line, whereas setupLines returns whole lines ready to stand at the top of a
 * script. dataBlockProblem tells whether the data files can be written as blocks at all, which
 * setupLines does not check.
 */
#include "host/ScriptWriter.hpp"

#include "host/ScriptWords.hpp"

#include "engine/TextFormat.hpp"

#include <initializer_list>
#include <set>
#include <sstream>
#include <variant>

namespace host {

namespace {

// A design point as the dump writes a float: its shortest form, which reads
// back as the same float.
std::string coordinate(float value)
{
    return formatNumber(JsonValue(value).asNumber());
}

std::string pointText(engine::Vec2 point)
{
    return coordinate(point.x) + " " + coordinate(point.y);
}

// The words with a space between each two.
std::string line(std::initializer_list<std::string_view> words)
{
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty())
            text += ' ';
        text += word;
    }
    return text;
}

// A marker that no line of contents is, so the block ends where it should.
std::string blockMarker(const std::string& contents)
{
    // Lines are stored trimmed because the parser trims each one before comparing it with the
    // marker; an indented END would end the block too.
    std::set<std::string> lines;
    std::istringstream in(contents);
    for (std::string line; std::getline(in, line);)
        lines.insert(trimLine(line));
    std::string marker = "END";
    // Contents with the lines END and END1 get END2. The loop ends because the contents have a
    // finite number of lines.
    for (int n = 1; lines.count(marker); ++n)
        marker = "END" + std::to_string(n);
    return marker;
}

// Has one overload for each kind of input, and std::visit picks it. A new kind in the variant
// fails to compile until it gets an overload here.
struct InputWriter {
    std::string operator()(const Touch& touch) const
    {
        return line({wordFor(kTouchWords, touch.phase), pointText(touch.point)});
    }
    std::string operator()(const KeyChange& key) const
    {
        return line({kKeyWord, wordFor(kKeyWords, key.key), wordFor(kDirectionWords, key.down)});
    }
    std::string operator()(const PadButtonChange& pad) const
    {
        return line({kPadWord, wordFor(kPadButtonWords, pad.button), wordFor(kDirectionWords, pad.down)});
    }
    std::string operator()(const StickTilt& stick) const { return line({kPadWord, kStickWord, pointText(stick.tilt)}); }
    std::string operator()(Signal signal) const { return line({wordFor(kSignalWords, signal)}); }
};

} // namespace

std::string inputLine(const Input& input)
{
    return std::visit(InputWriter{}, input);
}

std::string answerLine(ExitAnswer answer)
{
    return line({kConfirmWord, wordFor(kAnswerWords, answer)});
}

std::string waitLine(std::uint64_t frames)
{
    return line({kWaitWord, std::to_string(frames)});
}

std::string expectLine(const std::string& path, const JsonValue& value)
{
    return line({kExpectWord, path, wordFor(kOperatorWords, Expectation::Op::Equal), toCompactJson(value)});
}

// Applies the check parseDataBlock makes, so contents it would refuse are found before they are
// written. Returns the first problem, with the line counted inside the file, or an empty string.
std::string dataBlockProblem(const SessionStart& start)
{
    for (const DataFile& file : start.dataFiles) {
        std::istringstream in(file.contents);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (const auto byte = controlCharacterIn(line, true))
                return engine::formatText("its %s holds control character 0x%02X on its line %d", file.name.c_str(),
                                          *byte, number);
        }
    }
    return {};
}

std::string setupLines(const SessionStart& start)
{
    std::ostringstream out;
    if (start.seed)
        out << line({kSeedWord, std::to_string(*start.seed)}) << "\n";
    if (start.level)
        out << line({kLevelWord, std::to_string(*start.level)}) << "\n";
    for (const auto& [key, value] : start.settings) {
        // Null when the setting holds a number, so the pointer tells the type and *flag the value;
        // a false flag is still a flag.
        const bool* flag = std::get_if<bool>(&value);
        const std::string valueText =
            flag ? std::string(wordFor(kTruthWords, *flag)) : std::to_string(std::get<std::int32_t>(value));
        out << line({kSettingWord, key, valueText}) << "\n";
    }
    for (const DataFile& file : start.dataFiles) {
        const std::string marker = blockMarker(file.contents);
        // The contents follow the header unchanged, as the parser takes them line by line up to
        // the marker.
        out << line({kDataWord, file.name, std::string(kBlockOpening) + marker}) << "\n" << file.contents;
        // A block's lines each end in a newline.
        if (!file.contents.empty() && file.contents.back() != '\n')
            out << "\n";
        out << marker << "\n";
    }
    return out.str();
}

} // namespace host
