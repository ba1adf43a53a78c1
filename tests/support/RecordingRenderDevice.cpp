/*
 * Stands in for a renderer in tests by keeping what the engine asks of it instead of drawing.
 * Loading a picture or rendering a text works out a size and passes through one issuing step,
 * which stores the texture's name and size under a new handle. Draw calls look that handle up to
 * copy the name, and turn each quad into four corners in design space. Tests then query the
 * recorded calls by picture name or count the textures still alive. Draws last until the next
 * frame begins, while textures, texts and loaded paths carry on across frames.
 */
#include "EngineTestSupport.hpp"

#include <algorithm>

namespace cbtest {

namespace {

// The length test must come first: without it a tail longer than the text would make the unsigned
// subtraction wrap round.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "é", stored as C3 A9,
// counts once.
std::size_t codePoints(const std::string& text)
{
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

// Takes the extremes over all four corners, because a turned or mirrored quad can have its
// smallest x or y at any of them.
engine::Rect DrawCall::bounds() const
{
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

void RecordingRenderDevice::registerImage(const std::string& path, int width, int height)
{
    m_registered[path] = engine::TextureSize{width, height};
}

// The size is copied out before info is moved into the map.
engine::TextureHandle RecordingRenderDevice::issue(TextureInfo info, engine::TextureSize& size)
{
    const engine::TextureHandle handle = m_next++;
    size = info.size;
    m_textures[handle] = std::move(info);
    return handle;
}

engine::TextureHandle RecordingRenderDevice::loadImage(const std::string& path, engine::TextureSize& size,
                                                       std::string& why)
{
    // Noted before the lookup, so paths that fail to load are listed too.
    m_loadedPaths.push_back(path);
    size = engine::TextureSize();
    TextureInfo info;
    info.name = path;
    // Registered sizes win over the file, so a registered picture need not exist on disk. The
    // added slash makes a name match whole path parts: "a.png" matches "img/a.png" but not
    // "img/ba.png".
    for (const auto& [name, registered] : m_registered) {
        if (path == name || endsWith(path, "/" + name)) {
            info.size = registered;
            return issue(info, size);
        }
    }
    if (!readImageSize(path, info.size.width, info.size.height)) {
        why = "it cannot be read as a picture";
        return 0;
    }
    return issue(info, size);
}

engine::TextureHandle RecordingRenderDevice::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    m_texts.push_back(request);
    TextureInfo info;
    info.name = request.text;
    info.isText = true;
    if (request.box.width > 0 && request.box.height > 0) {
        info.size = engine::TextureSize{int(request.box.width), int(request.box.height)};
    } else {
        // Without a box the size is estimated: half the font size per code point of the longest
        // line, one font size per line. "ab\ncde" at size 20 gives 30 x 40. The loop runs while
        // start equals the length, so an empty text or a trailing newline still counts a line; an
        // empty text has width 0 and gets no texture.
        std::size_t longest = 0, lines = 0, start = 0;
        while (start <= request.text.size()) {
            std::size_t end = request.text.find('\n', start);
            if (end == std::string::npos)
                end = request.text.size();
            longest = std::max(longest, codePoints(request.text.substr(start, end - start)));
            ++lines;
            start = end + 1;
        }
        info.size =
            engine::TextureSize{int(float(longest) * request.fontSize / 2), int(float(lines) * request.fontSize)};
    }
    if (info.size.width <= 0 || info.size.height <= 0) {
        size = engine::TextureSize();
        return 0;
    }
    return issue(info, size);
}

void RecordingRenderDevice::destroyTexture(engine::TextureHandle texture)
{
    // The entry stays, marked dead, so its name and size can still be looked up after destruction.
    auto it = m_textures.find(texture);
    if (it != m_textures.end())
        it->second.alive = false;
}

void RecordingRenderDevice::setTextureSmooth(engine::TextureHandle texture, bool smooth)
{
    auto it = m_textures.find(texture);
    if (it != m_textures.end())
        it->second.smooth = smooth;
}

void RecordingRenderDevice::beginFrame()
{
    m_draws.clear();
}

void RecordingRenderDevice::drawTexture(const engine::TexturedQuad& quad)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Texture;
    call.texture = quad.texture;
    if (const TextureInfo* texture = info(quad.texture))
        call.textureName = texture->name;
    call.source = quad.source;
    // The corners go round the quad from its origin, along the width first, so neighbours in the
    // array share an edge.
    call.corners[0] = quad.toDesign.apply({0, 0});
    call.corners[1] = quad.toDesign.apply({quad.width, 0});
    call.corners[2] = quad.toDesign.apply({quad.width, quad.height});
    call.corners[3] = quad.toDesign.apply({0, quad.height});
    call.opacity = quad.opacity;
    call.color = quad.color;
    call.blend = quad.blend;
    call.flipX = quad.flipX;
    call.flipY = quad.flipY;
    m_draws.push_back(call);
}

void RecordingRenderDevice::fillQuad(const engine::SolidQuad& quad)
{
    DrawCall call;
    call.kind = DrawCall::Kind::Solid;
    call.corners[0] = quad.toDesign.apply({0, 0});
    call.corners[1] = quad.toDesign.apply({quad.width, 0});
    call.corners[2] = quad.toDesign.apply({quad.width, quad.height});
    call.corners[3] = quad.toDesign.apply({0, quad.height});
    call.fill = quad.color;
    call.opacity = quad.color.a;
    call.blend = quad.blend;
    m_draws.push_back(call);
}

std::vector<DrawCall> RecordingRenderDevice::drawsOf(const std::string& name) const
{
    // Returns copies in drawing order. The match is a plain suffix, so "1.png" also finds
    // "player01.png"; solid fills are left out.
    std::vector<DrawCall> found;
    for (const DrawCall& call : m_draws)
        if (call.kind == DrawCall::Kind::Texture && endsWith(call.textureName, name))
            found.push_back(call);
    return found;
}

const RecordingRenderDevice::TextureInfo* RecordingRenderDevice::info(engine::TextureHandle texture) const
{
    auto it = m_textures.find(texture);
    return it == m_textures.end() ? nullptr : &it->second;
}

std::size_t RecordingRenderDevice::liveTextureCount() const
{
    return std::size_t(
        std::count_if(m_textures.begin(), m_textures.end(), [](const auto& e) { return e.second.alive; }));
}

} // namespace cbtest
