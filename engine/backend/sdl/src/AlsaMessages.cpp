#include "AlsaMessages.hpp"

#include "engine/Log.hpp"

#include <cstdarg>
#include <cstdio>

#include <dlfcn.h>

namespace engine_sdl::detail {

namespace {

// The library's own names, as its header gives them; the library is
// loaded where SDL would load it, so the game needs no ALSA headers.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);
constexpr const char* kLibrary = "libasound.so.2";
constexpr const char* kSetErrorHandler = "snd_lib_error_set_handler";

void toLog(const char* file, int line, const char* function, int, const char* format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    engine::log(engine::LogLevel::Debug, "audio", "ALSA %s:%d (%s): %s", file ? file : "?", line,
                function ? function : "?", message);
}

SetErrorHandler setter(void* library)
{
    return library ? reinterpret_cast<SetErrorHandler>(::dlsym(library, kSetErrorHandler)) : nullptr;
}

} // namespace

AlsaMessagesToLog::AlsaMessagesToLog() : m_library(::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL))
{
    if (const SetErrorHandler set = setter(m_library))
        set(&toLog);
}

AlsaMessagesToLog::~AlsaMessagesToLog()
{
    if (const SetErrorHandler set = setter(m_library))
        set(nullptr);
    if (m_library)
        ::dlclose(m_library);
}

} // namespace engine_sdl::detail
