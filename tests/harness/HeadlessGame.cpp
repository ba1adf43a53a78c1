/*
 * Builds a game on a render device, its own offscreen one or the caller's, and moves it on one
 * frame per step(). Both launch functions construct the object and then call start(), which makes
 * the session and the input feed; the accessors for these two hold only after that.
 */
#include "HeadlessGame.hpp"

#include "engine/Director.hpp"

namespace harness {

std::unique_ptr<HeadlessGame> HeadlessGame::launch(const std::string& assetsFolder, const std::string& dataFolder,
                                                   long seed)
{
    std::string error;
    auto renderer = engine_sdl::SdlRenderDevice::createOffscreen(error);
    if (!renderer)
        return nullptr;
    // The reference is taken before the move: in a single call, the pointer could be emptied
    // before it is dereferenced.
    engine_sdl::SdlRenderDevice& device = *renderer;
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(device, std::move(renderer)));
    game->start(assetsFolder, dataFolder, seed);
    return game;
}

std::unique_ptr<HeadlessGame> HeadlessGame::launchOn(engine::RenderDevice& device, const std::string& assetsFolder,
                                                     const std::string& dataFolder, long seed)
{
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(device, nullptr));
    game->start(assetsFolder, dataFolder, seed);
    return game;
}

HeadlessGame::HeadlessGame(engine::RenderDevice& renderer, std::unique_ptr<engine_sdl::SdlRenderDevice> owned)
    : m_ownedRenderer(std::move(owned)), m_renderer(&renderer)
{}

void HeadlessGame::start(const std::string& assetsFolder, const std::string& dataFolder, long seed)
{
    // The session gets the addresses of members, so the object has to stay where it is on the
    // heap.
    m_session.emplace(m_host, host::SessionSetup{assetsFolder, dataFolder, m_renderer, &m_audio, &m_clock, true, seed});
    m_session->launch(engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight);
    m_inputs.emplace(*m_session, m_host, nullptr);
}

void HeadlessGame::step()
{
    host::stepHeadless(m_clock, m_audio);
}

bool HeadlessGame::screenshot(const std::string& pngPath)
{
    if (!m_ownedRenderer)
        return false;
    engine::Director::instance().drawScene();
    std::string error;
    return m_ownedRenderer->saveScreenshot(pngPath, error);
}

} // namespace harness
