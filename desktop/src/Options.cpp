#include "Options.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {

namespace {

struct OptionError {
    std::string message;
};

std::uint64_t wholeNumber(const std::string& option, const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        throw OptionError{"bad number '" + text + "' for " + option};
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE)
        throw OptionError{"number '" + text + "' for " + option + " is too large"};
    return value;
}

long signedNumber(const std::string& option, const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE)
        throw OptionError{"bad number '" + text + "' for " + option};
    return value;
}

// The levels a player can choose on the level select.
constexpr std::uint64_t kFirstLevel = 1;
constexpr std::uint64_t kLastLevel = 6;

int levelNumber(const std::string& text)
{
    const std::uint64_t level = wholeNumber("--level", text);
    if (level < kFirstLevel || level > kLastLevel)
        throw OptionError{"--level takes a level from 1 to 6, not " + text};
    return static_cast<int>(level);
}

using Setter = std::function<void(Options&, const std::string&)>;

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
    };
    return options;
}

const std::map<std::string, bool Options::*>& flagOptions()
{
    static const std::map<std::string, bool Options::*> flags{
        {"--headless", &Options::headless}, {"--verbose", &Options::verbose},
        {"--help", &Options::help},         {"-h", &Options::help},
        {"--version", &Options::version},  {"--autoplay", &Options::autoplay},
    };
    return flags;
}

void checkCombinations(const Options& options)
{
    if (options.dumpAt.has_value() != options.dumpTo.has_value())
        throw OptionError{"--dump-at and --dump-to go together"};
    if (options.script && !options.headless)
        throw OptionError{"--script needs --headless"};
    if (options.autoplay && options.script)
        throw OptionError{"--autoplay and --script do not go together"};
    // Headless, nothing would lead the pilot from the title to a battle.
    if (options.autoplay && options.headless && !options.level)
        throw OptionError{"--autoplay needs --level N in a headless run"};
    for (const auto* value : {&options.script, &options.assets, &options.dataDir, &options.checkLevel, &options.dumpTo}) {
        if (*value && (*value)->empty())
            throw OptionError{"an option was given an empty value"};
    }
}

} // namespace

OptionsParse parseOptions(const std::vector<std::string>& args)
{
    Options options;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string name = args[i];
            std::optional<std::string> inlineValue;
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
            if (!inlineValue && i + 1 >= args.size())
                throw OptionError{name + " needs a value"};
            setter->second(options, inlineValue ? *inlineValue : args[++i]);
        }
        if (!options.help && !options.version)
            checkCombinations(options);
    } catch (const OptionError& error) {
        return {std::nullopt, error.message};
    }
    return {options, {}};
}

std::string helpText()
{
    return R"(Usage: cloudbreaker [OPTION]...
Plays Cloudbreaker in a 480 x 800 window, or runs it headless.

Options:
  --headless            no window and no sound device; a virtual clock that
                        advances exactly 1/60 s per frame; as fast as it can
  --script FILE         run a scenario script (needs --headless)
  --frames N            stop after N frames
  --dump-at N           write the state dump after frame N ...
  --dump-to FILE        ... to FILE (JSON)
  --assets DIR          the assets folder (default: "assets" beside the
                        binary, or ../share/cloudbreaker/assets)
  --data-dir DIR        where saves go (default: the per-user data folder);
                        made if missing
  --seed N              seed of the random numbers (headless default: 1;
                        in the window: the time of day)
  --level N             skip the title and the menus: start level N (1 to 6)
                        as if it had been chosen on the level select
  --autoplay            a pilot plays the battles: headless (with --level) it
                        plays the level to its results and prints a summary
                        line; in the window it flies every battle and stops
                        on its results
  --check-level FILE    check a level file and report its problems
                        (exit 0 clean, 1 problems, 2 does not load)
  --verbose             debug log lines
  --help                this text
  --version             the version

In the window the left mouse button is the finger, Escape and Backspace are
the back key. In a battle the arrow keys and W A S D steer the plane, Space
drops a bomb, T transforms the plane and P pauses. When no dialog can be shown for the exit question, a line is
logged and a second back-key press within 2 s confirms it.

Scenario scripts: one command a line; lines starting with # are comments.
  wait N                run N frames
  down X Y | move X Y | up X Y     touch at design points (480 x 800,
                        origin bottom left)
  tap X Y               down, one frame, up
  drag X1 Y1 X2 Y2 N    down, then N frames each followed by an evenly
                        spaced move (the last at the end point), then up
  back                  the back key
  background | foreground          leave and return to the application
  surface               the drawing surface is made again
  screenshot FILE.png   draw the current frame and save it
  dump FILE.json        write the state dump
  expect PATH OP VALUE  OP: == != < <= > >=; VALUE: a number, true, false,
                        null, a word or a "quoted text"
  log TEXT              print TEXT
  confirm yes|no        how to answer the game's exit question (default no)
  key NAME down|up      press or release a key: left right up down w a s d
                        space t p
  quit                  stop here
PATH: dotted members with [i] elements (negative from the end), as in
globals.current_levels[2] or audio[-1].file; len:PATH, find:CLASS[.PATH],
count:CLASS.
Exit status: 0 done (or the game ended), 1 an expect failed or a dump or
screenshot could not be written, 2 an error in the options or the script,
or a missing assets folder.
)";
}

} // namespace desktop
