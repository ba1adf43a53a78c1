#include "engine/Log.hpp"

#include "engine/TextFormat.hpp"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

// Atomic because the settings writer logs from its own thread.
std::atomic<LogLevel> g_level{LogLevel::Info};

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
    }
    return "?";
}

} // namespace

void setLogLevel(LogLevel level)
{
    g_level = level;
}

LogLevel logLevel()
{
    return g_level;
}

void log(LogLevel level, const char* tag, const char* format, ...)
{
    if (level < g_level)
        return;
    va_list args;
    va_start(args, format);
    const std::string message = formatTextList(format, args);
    va_end(args);
    // One write per line, so lines from the engine and the host never interleave.
    std::string line = std::string(levelName(level)) + " " + (tag ? tag : "") + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace engine
