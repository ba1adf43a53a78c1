// Diagnostic lines with a level and a tag, written to the platform log
// (stderr on the desktop) as "LEVEL tag: message".
#pragma once

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// Lines below this level are dropped (Info by default).
void setLogLevel(LogLevel level);
LogLevel logLevel();

#if defined(__GNUC__)
__attribute__((format(printf, 3, 4)))
#endif
void log(LogLevel level, const char* tag, const char* format, ...);

} // namespace engine
