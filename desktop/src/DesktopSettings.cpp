/*
 * Keeps the window's fullscreen choice in an engine::Settings store, which the constructor opens
 * for writing or read-only; reading and changing the choice both go through it.
 */
#include "DesktopSettings.hpp"

namespace desktop {

namespace {

constexpr const char* kFullscreenKey = "fullscreen";

std::string fileIn(const std::string& folder)
{
    return folder + (folder.empty() || folder.back() == '/' ? "" : "/") + kDesktopSettingsFile;
}

} // namespace

DesktopSettings::DesktopSettings(const std::string& dataFolder, bool writable)
{
    m_store.setKnownKeys({kFullscreenKey});
    if (writable)
        m_store.open(fileIn(dataFolder));
    else
        m_store.openReadOnly(fileIn(dataFolder));
}

bool DesktopSettings::fullscreen() const
{
    // With no stored value the answer is false, so a first start is windowed.
    return m_store.getBoolForKey(kFullscreenKey, false);
}

void DesktopSettings::setFullscreen(bool fullscreen)
{
    m_store.setBoolForKey(kFullscreenKey, fullscreen);
}

} // namespace desktop
