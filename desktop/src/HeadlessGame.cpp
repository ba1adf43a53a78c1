#include "HeadlessGame.hpp"

#include "engine/Director.hpp"

namespace desktop {

void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio)
{
    engine::Director& director = engine::Director::instance();
    const double step = director.getAnimationInterval();
    clock.advance(step);
    director.tick();
    audio.advance(step);
}

std::unique_ptr<HeadlessGame> HeadlessGame::launch(const std::string& assetsFolder, const std::string& dataFolder,
                                                   long seed)
{
    auto renderer = engine_sdl::SdlRenderDevice::createOffscreen();
    if (!renderer)
        return nullptr;
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(std::move(renderer)));
    SessionSetup setup{assetsFolder, dataFolder, game->m_renderer.get(), &game->m_audio, &game->m_clock, true, seed};
    game->m_session.emplace(game->m_host, setup);
    game->m_session->launch(engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight);
    return game;
}

HeadlessGame::HeadlessGame(std::unique_ptr<engine_sdl::SdlRenderDevice> renderer) : m_renderer(std::move(renderer))
{
}

bool HeadlessGame::screenshot(const std::string& pngPath)
{
    engine::Director::instance().drawScene();
    return m_renderer->saveScreenshot(pngPath);
}

} // namespace desktop
