/*
 * Records the quads of a frame and compares the list with the last one passed on when the frame
 * ends. A match is dropped; otherwise the list is replayed to the target. A texture change in
 * mid-frame forces that replay early, and later quads go straight through while still being
 * recorded for the next comparison.
 */
#include "engine_backend/StillFrameFilter.hpp"

namespace engine_backend {

engine::TextureHandle StillFrameFilter::loadImage(const std::string& path, engine::TextureSize& size, std::string& why)
{
    return m_target.loadImage(path, size, why);
}

engine::TextureHandle StillFrameFilter::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    return m_target.renderText(request, size);
}

void StillFrameFilter::destroyTexture(engine::TextureHandle texture)
{
    textureChanging();
    m_target.destroyTexture(texture);
}

void StillFrameFilter::setTextureSmooth(engine::TextureHandle texture, bool smooth)
{
    textureChanging();
    m_target.setTextureSmooth(texture, smooth);
}

void StillFrameFilter::beginFrame()
{
    m_frame.clear();
    m_inFrame = true;
    m_passing = false;
}

void StillFrameFilter::drawTexture(const engine::TexturedQuad& quad)
{
    m_frame.emplace_back(quad);
    if (m_passing)
        send(m_frame.back());
}

void StillFrameFilter::fillQuad(const engine::SolidQuad& quad)
{
    m_frame.emplace_back(quad);
    if (m_passing)
        send(m_frame.back());
}

void StillFrameFilter::endFrame()
{
    m_inFrame = false;
    // A frame already partly sent must be finished on the target, even if it turns out equal.
    if (!m_passing && !m_stale && m_frame == m_shown) {
        m_lastDrawn = false;
        return;
    }
    if (!m_passing)
        passOn();
    m_target.endFrame();
    // The swap keeps this frame for the next comparison and hands the old list's memory to the
    // coming one.
    m_shown.swap(m_frame);
    m_stale = false;
    m_lastDrawn = true;
    ++m_framesDrawn;
}

void StillFrameFilter::passOn()
{
    m_target.beginFrame();
    for (const Quad& quad : m_frame)
        send(quad);
    // From here on drawTexture and fillQuad forward each quad as they record it.
    m_passing = true;
}

void StillFrameFilter::send(const Quad& quad)
{
    if (const auto* textured = std::get_if<engine::TexturedQuad>(&quad))
        m_target.drawTexture(*textured);
    else
        m_target.fillQuad(std::get<engine::SolidQuad>(quad));
}

void StillFrameFilter::textureChanging()
{
    if (m_inFrame && !m_passing)
        passOn();
    m_stale = true;
}

} // namespace engine_backend
