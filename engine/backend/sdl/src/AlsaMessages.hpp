// The ALSA library, which SDL loads for sound on Linux, writes its own
// complaints straight to stderr: eight lines before the game can say in one
// that there is no sound card. While one of these is held they go to the
// log at debug level instead (--verbose shows them).
#pragma once

namespace engine_sdl::detail {

class AlsaMessagesToLog {
public:
    // Does nothing where the library is not installed.
    AlsaMessagesToLog();
    // The library's own way back.
    ~AlsaMessagesToLog();
    AlsaMessagesToLog(const AlsaMessagesToLog&) = delete;
    AlsaMessagesToLog& operator=(const AlsaMessagesToLog&) = delete;

private:
    void* m_library = nullptr;
};

} // namespace engine_sdl::detail
