/*
 * Turns the program's arguments into an Options value or a one-line error. Two tables map each
 * option's name to its effect: one to the bool member a flag sets, the other to a setter that
 * converts and stores the text. parseOptions walks the arguments through these tables; the
 * converters and checks throw OptionError on bad input, which it catches and hands back as text.
 * Rules between options are checked after the walk, so they hold in whatever order the arguments
 * come. optionNames reads the same tables, so a new entry is both accepted and listed.
 */
#include "Options.hpp"

#include "host/Session.hpp"

#include "engine/TextNumbers.hpp"

#include <functional>
#include <limits>
#include <map>

namespace desktop {

namespace {

// Not derived from std::exception, so a handler for that type would miss it; parseOptions catches
// it by its own type.
struct OptionError {
    std::string message;
};

// The upper bound is that of a signed 64-bit number although the result is unsigned. Text that
// fails is read again as a floating number just to pick the message: double(kLargest) rounds up to
// 2^63, so 9223372036854775808 is reported as too large.
std::uint64_t wholeNumber(const std::string& option, const std::string& text)
{
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    const auto value = engine::readInteger(text, 0, kLargest);
    if (value)
        return std::uint64_t(*value);
    // A number past the largest says so rather than that it is none.
    if (const auto number = engine::readNumber(text); number && *number >= double(kLargest))
        throw OptionError{"number '" + text + "' for " + option + " is too large"};
    throw OptionError{"bad number '" + text + "' for " + option};
}

long signedNumber(const std::string& option, const std::string& text)
{
    const auto value = engine::readInteger<long>(text);
    if (!value)
        throw OptionError{"bad number '" + text + "' for " + option};
    return *value;
}

// The range is checked on the 64-bit value before the cast: narrowed to int first, 4294967297
// would typically turn into 1 and pass as a level.
int levelNumber(const std::string& text)
{
    const std::uint64_t level = wholeNumber("--level", text);
    if (level < std::uint64_t(host::kFirstLevel) || level > std::uint64_t(host::kLastLevel))
        throw OptionError{"--level takes a level from " + std::to_string(host::kFirstLevel) + " to " +
                          std::to_string(host::kLastLevel) + ", not " + text};
    return static_cast<int>(level);
}

// The match is exact, so "GL" and an empty value are both refused here.
engine_sdl::Renderer rendererNamed(const std::string& text)
{
    if (text == "gl")
        return engine_sdl::Renderer::Gl;
    if (text == "software")
        return engine_sdl::Renderer::Software;
    throw OptionError{"--renderer takes gl or software, not '" + text + "'"};
}

using Setter = std::function<void(Options&, const std::string&)>;

// Setters run during the walk, so a bad number stops parsing even when --help is also given. Each
// one assigns its member, so the last of several repeats wins.
const std::map<std::string, Setter>& valueOptions()
{
    static const std::map<std::string, Setter> options{
        {"--script", [](Options& o, const std::string& v) { o.script = v; }},
        {"--assets", [](Options& o, const std::string& v) { o.assets = v; }},
        {"--data-dir", [](Options& o, const std::string& v) { o.dataDir = v; }},
        {"--check-level", [](Options& o, const std::string& v) { o.checkLevel = v; }},
        {"--dump-to", [](Options& o, const std::string& v) { o.dumpTo = v; }},
        {"--frames", [](Options& o, const std::string& v) { o.frames = wholeNumber("--frames", v); }},
        {"--dump-at", [](Options& o, const std::string& v) { o.dumpAt = wholeNumber("--dump-at", v); }},
        {"--seed", [](Options& o, const std::string& v) { o.seed = signedNumber("--seed", v); }},
        {"--level", [](Options& o, const std::string& v) { o.level = levelNumber(v); }},
        {"--record", [](Options& o, const std::string& v) { o.record = v; }},
        {"--renderer", [](Options& o, const std::string& v) { o.renderer = rendererNamed(v); }},
    };
    return options;
}

// Pointers to members let one line in parseOptions set whichever flag was found; an alias is a
// second name with the same pointer.
const std::map<std::string, bool Options::*>& flagOptions()
{
    static const std::map<std::string, bool Options::*> flags{
        {"--headless", &Options::headless},
        {"--verbose", &Options::verbose},
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--version", &Options::version},
        {"--autoplay", &Options::autoplay},
        {"--fullscreen", &Options::fullscreen},
    };
    return flags;
}

// Throws at the first broken rule, so the order here decides which message is shown when several
// are broken.
void checkCombinations(const Options& options)
{
    if (options.dumpAt.has_value() != options.dumpTo.has_value())
        throw OptionError{"--dump-at and --dump-to go together"};
    if (options.script && !options.headless)
        throw OptionError{"--script needs --headless"};
    if (options.fullscreen && options.headless)
        throw OptionError{"--fullscreen needs the window, not --headless"};
    if (options.renderer && options.headless)
        throw OptionError{"--renderer needs the window, not --headless (headless draws with the software renderer)"};
    if (options.autoplay && options.script)
        throw OptionError{"--autoplay and --script do not go together"};
    // Headless, nothing would lead the pilot from the title to a battle.
    if (options.autoplay && options.headless && !options.level)
        throw OptionError{"--autoplay needs --level N in a headless run"};
    // The text setters store what they get, so "--script=" reaches this loop as an empty string.
    // Options with a converter need no entry, since theirs has already judged the text.
    for (const auto* value :
         {&options.script, &options.assets, &options.dataDir, &options.checkLevel, &options.dumpTo, &options.record}) {
        if (*value && (*value)->empty())
            throw OptionError{"an option was given an empty value"};
    }
}

} // namespace

// On failure the result holds the message and no options, not even those already read; on success
// the message is empty.
OptionsParse parseOptions(const std::vector<std::string>& args)
{
    Options options;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string name = args[i];
            std::optional<std::string> inlineValue;
            // Splits at the first '=', so "--script=a=b" gives the value "a=b". Names with a
            // single dash are not split: "-h=1" is looked up whole and is unknown.
            if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
                inlineValue = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
            if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
                if (inlineValue)
                    throw OptionError{name + " takes no value"};
                options.*(flag->second) = true;
                continue;
            }
            const auto setter = valueOptions().find(name);
            if (setter == valueOptions().end())
                throw OptionError{"unknown option '" + args[i] + "' (see --help)"};
            // The next argument is taken as the value whatever it starts with, which lets "--seed
            // -5" work.
            if (!inlineValue && i + 1 >= args.size())
                throw OptionError{name + " needs a value"};
            // The increment steps over the value, so that the loop does not read it as an option
            // next.
            setter->second(options, inlineValue ? *inlineValue : args[++i]);
        }
        // A call for help or the version is answered even beside options that do not fit together.
        if (!options.help && !options.version)
            checkCombinations(options);
    } catch (const OptionError& error) {
        return {std::nullopt, error.message};
    }
    return {options, {}};
}

// Flags come first, then the options with values, each group in the sorted order of its map.
std::vector<std::string> optionNames()
{
    std::vector<std::string> names;
    for (const auto& [name, flag] : flagOptions())
        names.push_back(name);
    for (const auto& [name, setter] : valueOptions())
        names.push_back(name);
    return names;
}

} // namespace desktop
