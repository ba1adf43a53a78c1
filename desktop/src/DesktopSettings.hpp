// The desktop's own choices, kept in their own small file beside the saves
// and never among the game's saved keys: for now whether the window is
// fullscreen.
#pragma once

#include "engine/Settings.hpp"

#include <string>

namespace desktop {

inline constexpr const char* kDesktopSettingsFile = "desktop.xml";

class DesktopSettings {
public:
    // Reads the file in dataFolder. Without writable (the folder is another
    // copy's, or cannot be written) a change holds for this run only.
    DesktopSettings(const std::string& dataFolder, bool writable);

    bool fullscreen() const;
    // On disk before it returns, as every setting of the game is.
    void setFullscreen(bool fullscreen);

private:
    engine::Settings m_store;
};

} // namespace desktop
