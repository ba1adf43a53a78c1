// The command line of cloudbreaker.
#pragma once

#include "engine_sdl/Window.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct Options {
    bool headless = false;
    bool verbose = false;
    bool help = false;
    bool version = false;
    // The pilot plays the battles (headless: one level, to its results).
    bool autoplay = false;
    // The window starts fullscreen, whatever the desktop settings remember.
    bool fullscreen = false;
    std::optional<std::string> script;
    std::optional<std::string> assets;
    std::optional<std::string> dataDir;
    std::optional<std::string> checkLevel;
    std::optional<std::string> dumpTo;
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> dumpAt;
    std::optional<long> seed;
    // Straight into the loading screen of this level (1 to 6).
    std::optional<int> level;
    // Where the session is written as a script that replays it.
    std::optional<std::string> record;
    // What draws the window (by default the GLES 2 device where it can).
    std::optional<engine_sdl::Renderer> renderer;
};

struct OptionsParse {
    std::optional<Options> options;
    // One line, without the program name.
    std::string error;
};

// The arguments after the program name. Values follow their option as the
// next argument or after '=' (--seed=7).
OptionsParse parseOptions(const std::vector<std::string>& args);

// The names parseOptions accepts, aliases included (--help and -h).
std::vector<std::string> optionNames();

} // namespace desktop
