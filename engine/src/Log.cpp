/*
 * Formats messages at or above the current level and writes them to stderr as one line with level
 * and tag. The level is a plain global without locking.
 */
#include "engine/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

LogLevel g_level = LogLevel::Info;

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
    va_list copy;
    // The measuring pass uses up its argument list, so the real pass needs its own.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(length > 0 ? std::size_t(length) : 0, '\0');
    // The extra byte is for the terminating zero: a message of 2 characters passes a size of 3. A
    // formatting error leaves the message empty.
    if (length > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);
    // One write per line, so lines from the engine and the host never interleave.
    std::string line = std::string(levelName(level)) + " " + (tag ? tag : "") + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
}

} // namespace engine
