/*
 * Runs StillFrameFilter in front of a recording RenderDevice and compares the calls that come out
 * with those that went in. The helper `frame` drives one whole frame through the filter, and the
 * tests then read the log and the filter's own account of what it drew. Each test starts with a
 * fresh log and filter, and clears the log between steps so that an expectation covers only the
 * calls made since.
 */
#include "engine_backend/StillFrameFilter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what reaches it, in order: "begin", "quad <texture>",
// "fill", "smooth <texture>", "destroy <texture>", "end".
class CallLog final : public engine::RenderDevice {
public:
    engine::TextureHandle loadImage(const std::string&, engine::TextureSize& size, std::string&) override
    {
        size = {8, 8};
        return ++m_next;
    }
    engine::TextureHandle renderText(const engine::TextRequest&, engine::TextureSize& size) override
    {
        size = {8, 8};
        return ++m_next;
    }
    void destroyTexture(engine::TextureHandle texture) override
    {
        calls.push_back("destroy " + std::to_string(texture));
    }
    void setTextureSmooth(engine::TextureHandle texture, bool) override
    {
        calls.push_back("smooth " + std::to_string(texture));
    }
    void beginFrame() override { calls.push_back("begin"); }
    void drawTexture(const engine::TexturedQuad& quad) override
    {
        calls.push_back("quad " + std::to_string(quad.texture));
    }
    void fillQuad(const engine::SolidQuad&) override { calls.push_back("fill"); }
    void endFrame() override { calls.push_back("end"); }

    std::vector<std::string> calls;

private:
    engine::TextureHandle m_next = 0;
};

// Only the horizontal shift varies between callers, so two quads with the same texture and x are
// equal in every field.
engine::TexturedQuad quadOf(engine::TextureHandle texture, float x = 0)
{
    engine::TexturedQuad quad;
    quad.texture = texture;
    quad.width = quad.height = 8;
    quad.toDesign.tx = x;
    return quad;
}

// One frame of a picture at x and a solid quad.
void frame(engine_backend::StillFrameFilter& filter, float x = 0, std::uint8_t opacity = 255)
{
    filter.beginFrame();
    engine::TexturedQuad quad = quadOf(1, x);
    quad.opacity = opacity;
    filter.drawTexture(quad);
    filter.fillQuad({});
    filter.endFrame();
}

using Calls = std::vector<std::string>;
const Calls kFrame{"begin", "quad 1", "fill", "end"};

TEST(StillFrameFilter, PassesOnAFrameOnlyWhenItDiffersFromTheLastOneShown)
{
    CallLog target;
    engine_backend::StillFrameFilter filter(target);
    frame(filter);
    EXPECT_TRUE(filter.lastFrameDrawn());
    // The log is not cleared before this repeat. It must still hold a single frame afterwards, so
    // even "begin" and "end" have to be held back.
    frame(filter);
    EXPECT_FALSE(filter.lastFrameDrawn());
    EXPECT_EQ(target.calls, kFrame);

    // Anything a quad carries tells frames apart: where it goes, how opaque.
    target.calls.clear();
    // The move and the new opacity each pass, the third frame repeats the second: 2 x 4 calls.
    // framesDrawn counts from construction, so the very first frame makes it 3.
    frame(filter, 1);
    frame(filter, 1, 128);
    frame(filter, 1, 128);
    EXPECT_EQ(target.calls.size(), 2 * kFrame.size());
    EXPECT_EQ(filter.framesDrawn(), 3u);

    // A frame of fewer quads is no longer the same frame.
    target.calls.clear();
    filter.beginFrame();
    filter.drawTexture(quadOf(1, 1));
    filter.endFrame();
    EXPECT_EQ(target.calls, (Calls{"begin", "quad 1", "end"}));
}

TEST(StillFrameFilter, DrawsTheSameFrameAgainAfterTheTargetOrATextureChanged)
{
    CallLog target;
    engine_backend::StillFrameFilter filter(target);
    const std::vector<std::pair<const char*, void (*)(engine_backend::StillFrameFilter&)>> changes{
        {"invalidated", [](engine_backend::StillFrameFilter& f) { f.invalidate(); }},
        {"sampled anew", [](engine_backend::StillFrameFilter& f) { f.setTextureSmooth(1, true); }},
        {"another freed", [](engine_backend::StillFrameFilter& f) { f.destroyTexture(2); }},
    };
    frame(filter);
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change(filter);
        // The change may log a call of its own, such as "smooth 1" or "destroy 2". Clearing after
        // it leaves just the frame to compare.
        target.calls.clear();
        frame(filter);
        EXPECT_EQ(target.calls, kFrame);
        // No clearing here: an unchanged log proves that the repeat added nothing.
        frame(filter);
        EXPECT_EQ(target.calls, kFrame) << "and then holds still again";
    }
}

TEST(StillFrameFilter, AQuadDrawnBeforeATextureChangesMidFrameReachesTheTargetBeforeTheChange)
{
    CallLog target;
    engine_backend::StillFrameFilter filter(target);
    // Shown once first, so that the next frame starts out as a repeat and its first quad gives no
    // reason yet to draw.
    frame(filter);
    target.calls.clear();
    filter.beginFrame();
    filter.drawTexture(quadOf(1));
    filter.setTextureSmooth(1, true);
    filter.fillQuad({});
    filter.endFrame();
    EXPECT_EQ(target.calls, (Calls{"begin", "quad 1", "smooth 1", "fill", "end"}));
    EXPECT_TRUE(filter.lastFrameDrawn());
    target.calls.clear();
    // Same quad and fill as the frame that was split by the change, so it must count as a repeat
    // of it.
    frame(filter);
    EXPECT_TRUE(target.calls.empty()) << "the frame was shown as it is";
}

} // namespace
