/*
 * Starts a game session on a virtual clock and moves it forward one frame at a time. Both launch
 * functions wrap a render device in a new object and then call start, which creates the session on
 * it. From then on the caller steps frames and may take a screenshot between them.
 */
#include "HeadlessGame.hpp"

#include "engine/Director.hpp"

namespace desktop {

void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio)
{
    engine::Director& director = engine::Director::instance();
    const double step = director.getAnimationInterval();
    // The clock moves before the tick so that the frame runs at its new time. The step was read
    // beforehand, so clock and audio advance equally even if the frame changes the interval.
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
    // Taken before the move: the order in which arguments are evaluated is unspecified, so
    // *renderer inside the call could read an emptied pointer.
    engine_sdl::SdlRenderDevice& device = *renderer;
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(device, std::move(renderer)));
    game->start(assetsFolder, dataFolder, seed);
    return game;
}

std::unique_ptr<HeadlessGame> HeadlessGame::launchOn(engine_sdl::SdlRenderDevice& device,
                                                     const std::string& assetsFolder, const std::string& dataFolder,
                                                     long seed)
{
    std::unique_ptr<HeadlessGame> game(new HeadlessGame(device, nullptr));
    game->start(assetsFolder, dataFolder, seed);
    return game;
}

HeadlessGame::HeadlessGame(engine_sdl::SdlRenderDevice& renderer, std::unique_ptr<engine_sdl::SdlRenderDevice> owned)
    : m_ownedRenderer(std::move(owned)), m_renderer(&renderer)
{
}

void HeadlessGame::start(const std::string& assetsFolder, const std::string& dataFolder, long seed)
{
    m_session.emplace(m_host, SessionSetup{assetsFolder, dataFolder, m_renderer, &m_audio, &m_clock, true, seed});
    m_session->launch(engine_sdl::SdlRenderDevice::kWidth, engine_sdl::SdlRenderDevice::kHeight);
}

bool HeadlessGame::screenshot(const std::string& pngPath)
{
    engine::Director::instance().drawScene();
    return m_renderer->saveScreenshot(pngPath);
}

} // namespace desktop
