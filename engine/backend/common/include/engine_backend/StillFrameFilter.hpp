// A render device in front of another that passes a frame on only when it
// would change what the screen shows: a frame of the same quads, in the
// same order, as the last one passed on is not drawn again, so a paused
// game or a menu that waits costs no drawing. Textures are made and freed
// by the device behind it.
#pragma once

#include "engine/RenderDevice.hpp"

#include <cstdint>
#include <variant>
#include <vector>

namespace engine_backend {

class StillFrameFilter final : public engine::RenderDevice {
public:
    explicit StillFrameFilter(engine::RenderDevice& target) : m_target(target) {}

    engine::TextureHandle loadImage(const std::string& path, engine::TextureSize& size, std::string& why) override;
    engine::TextureHandle renderText(const engine::TextRequest& request, engine::TextureSize& size) override;
    // A texture freed or sampled differently may change a frame of the same
    // quads: the next frame is passed on.
    void destroyTexture(engine::TextureHandle texture) override;
    void setTextureSmooth(engine::TextureHandle texture, bool smooth) override;

    void beginFrame() override;
    void drawTexture(const engine::TexturedQuad& quad) override;
    void fillQuad(const engine::SolidQuad& quad) override;
    void endFrame() override;

    // The next frame is passed on whatever it holds: the target was resized,
    // or lost what it showed.
    void invalidate() { m_stale = true; }
    // Whether the last frame went to the target, and how many have.
    bool lastFrameDrawn() const { return m_lastDrawn; }
    std::uint64_t framesDrawn() const { return m_framesDrawn; }

private:
    using Quad = std::variant<engine::TexturedQuad, engine::SolidQuad>;

    // Hands the frame so far to the target; the rest of it follows as it
    // comes.
    void passOn();
    void send(const Quad& quad);
    // A texture changes under the frame: what was drawn with it before the
    // change must reach the target first.
    void textureChanging();

    engine::RenderDevice& m_target;
    std::vector<Quad> m_frame;
    std::vector<Quad> m_shown;
    bool m_inFrame = false;
    bool m_passing = false;
    bool m_stale = true;
    bool m_lastDrawn = false;
    std::uint64_t m_framesDrawn = 0;
};

} // namespace engine_backend
