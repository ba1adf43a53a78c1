#include "engine_gles2/Gles2RenderDevice.hpp"

#include "Gles2Program.hpp"

#include "engine/Log.hpp"
#include "engine_backend/QuadMapping.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine_gles2 {

using engine::LogLevel;

namespace {

constexpr const char* kTag = "render";

// Enough for a battle's busiest frame in one call per texture; the indices
// must stay within 16 bits (WebGL 1 has no 32-bit indices by default).
constexpr std::size_t kMaxQuads = 8192;

struct Vertex {
    float x, y; // clip space
    float u, v;
    std::uint8_t r, g, b, a;
};

struct Corner {
    engine::Vec2 at; // design pixels, y down
    float u, v;
};

// A box of design pixels around what a quad or a batch covers.
struct Bounds {
    float left, top, right, bottom;

    explicit Bounds(engine::Vec2 at) : left(at.x), top(at.y), right(at.x), bottom(at.y) {}
    void add(engine::Vec2 at)
    {
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    void add(const Bounds& box)
    {
        add(engine::Vec2{box.left, box.top});
        add(engine::Vec2{box.right, box.bottom});
    }
    // Boxes that only touch may share the pixels along the edge.
    bool meets(const Bounds& box) const
    {
        return left <= box.right && box.left <= right && top <= box.bottom && box.top <= bottom;
    }
};

// Quads of one texture, blend function and program, drawn in one call.
struct Batch {
    GLuint texture = 0;
    engine::BlendFunc blend;
    bool tinted = true;
    std::vector<Vertex> vertices;
    Bounds bounds{engine::Vec2{}};
};

// A quad joins an earlier batch of its texture and blend when nothing
// drawn after that batch covers its pixels, as quads that share no pixel
// come out the same in either order. This many batches back finds the
// items and enemies of a battle, which take turns among a few pictures.
constexpr std::size_t kLookBack = 16;

// Over opaque pixels the usual blend leaves nothing of what is below, so
// they are written without blending: the same pixels, and a software
// rasteriser saves reading the target back for them.
constexpr engine::BlendFunc kReplace{engine::BlendFactor::One, engine::BlendFactor::Zero};

constexpr engine::Color4B kWhite{255, 255, 255, 255};

engine::BlendFunc blendOver(engine::BlendFunc blend, bool opaqueTexels, std::uint8_t alpha)
{
    return blend == engine::BlendFunc::normal() && opaqueTexels && alpha == 255 ? kReplace : blend;
}

bool isOpaque(const engine_backend::RgbaImage& image)
{
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255)
            return false;
    return true;
}

GLenum glFactor(engine::BlendFactor factor)
{
    switch (factor) {
    case engine::BlendFactor::Zero: return GL_ZERO;
    case engine::BlendFactor::One: return GL_ONE;
    case engine::BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case engine::BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case engine::BlendFactor::DstColor: return GL_DST_COLOR;
    case engine::BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    }
    return GL_ONE;
}

// The rectangle of a copy turned clockwise about its centre (y down turns
// the usual rotation clockwise), corners in the order top left, top right,
// bottom right, bottom left.
std::array<engine::Vec2, 4> turnedCorners(const engine_backend::CopyPlacement& p)
{
    const double radians = p.angle * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    const engine::Vec2 centre{p.x + p.width / 2, p.y + p.height / 2};
    const auto turn = [&](float dx, float dy) {
        return engine::Vec2{centre.x + c * dx - s * dy, centre.y + s * dx + c * dy};
    };
    const float hw = p.width / 2;
    const float hh = p.height / 2;
    return {turn(-hw, -hh), turn(hw, -hh), turn(hw, hh), turn(-hw, hh)};
}

} // namespace

struct Gles2RenderDevice::Impl {
    struct Entry {
        GLuint id = 0;
        int width = 0;
        int height = 0;
        bool opaque = false; // every texel's alpha is full
    };

    explicit Impl(engine_backend::PixelSource& source) : pixels(source) {}
    ~Impl() { destroyObjects(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool makeObjects(std::string& error);
    void destroyObjects();
    // The design-sized frame and its framebuffer, made at their first use;
    // false (logged once) where the driver cannot draw into a texture.
    bool frameReady();
    // Shows the design frame smoothly scaled into the target's design box.
    void showFrame(const engine_backend::PixelBox& area);
    GLuint upload(const engine_backend::RgbaImage& image, bool smooth) const;
    // Draws every batch of the frame so far, in order.
    void flush();
    bool batchesUse(GLuint texture) const;
    void push(GLuint texture, engine::BlendFunc blend, const std::array<Corner, 4>& corners, engine::Color4B color);

    engine_backend::PixelSource& pixels;
    detail::Gles2Program tinted;
    detail::Gles2Program plain;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint white = 0; // solid quads sample it, so they batch like pictures
    GLint maxTextureSide = 0;
    std::unordered_map<engine::TextureHandle, Entry> textures;
    // Handles are never reused, so a handle that died with a lost context
    // cannot name a newer texture.
    engine::TextureHandle nextHandle = 1;
    int targetWidth = kDesignWidth;
    int targetHeight = kDesignHeight;
    bool scaledThroughFrame = false;
    bool frameFailed = false;
    // This frame is drawn into the design frame, to be shown scaled.
    bool drawingToFrame = false;
    GLuint frameTexture = 0;
    GLuint framebuffer = 0;

    // The frame's batches in drawing order: the first batchCount of them;
    // the rest keep their memory for later frames.
    std::vector<Batch> batches;
    std::size_t batchCount = 0;
    int callsThisFrame = 0;
    int callsLastFrame = 0;
};

bool Gles2RenderDevice::Impl::makeObjects(std::string& error)
{
    if (!tinted.build(true, error) || !plain.build(false, error))
        return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide);
    std::vector<GLushort> indices;
    indices.reserve(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        const auto first = GLushort(q * 4);
        for (const GLushort corner : {0, 1, 2, 0, 2, 3})
            indices.push_back(GLushort(first + corner));
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
    engine_backend::RgbaImage pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {255, 255, 255, 255};
    white = upload(pixel, false);
    return true;
}

void Gles2RenderDevice::Impl::destroyObjects()
{
    for (const auto& [handle, entry] : textures)
        glDeleteTextures(1, &entry.id);
    textures.clear();
    if (white)
        glDeleteTextures(1, &white);
    if (vertexBuffer)
        glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer)
        glDeleteBuffers(1, &indexBuffer);
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    if (frameTexture)
        glDeleteTextures(1, &frameTexture);
    white = vertexBuffer = indexBuffer = framebuffer = frameTexture = 0;
    tinted.destroy();
    plain.destroy();
    batchCount = 0;
}

GLuint Gles2RenderDevice::Impl::upload(const engine_backend::RgbaImage& image, bool smooth) const
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 samples pictures of any size only without repeat or mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return id;
}

bool Gles2RenderDevice::Impl::frameReady()
{
    if (framebuffer)
        return true;
    if (frameFailed)
        return false;
    glGenTextures(1, &frameTexture);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kDesignWidth, kDesignHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete)
        return true;
    engine::log(LogLevel::Warning, kTag, "cannot draw into a texture; scaled frames are drawn at the screen's scale");
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &frameTexture);
    framebuffer = frameTexture = 0;
    frameFailed = true;
    return false;
}

void Gles2RenderDevice::Impl::showFrame(const engine_backend::PixelBox& area)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, targetWidth, targetHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(area.x, targetHeight - area.y - area.height, area.width, area.height);
    // The frame's rows go from the bottom up, as GL draws them.
    const float w = kDesignWidth;
    const float h = kDesignHeight;
    push(frameTexture, kReplace,
         {Corner{{0, 0}, 0, 1}, Corner{{w, 0}, 1, 1}, Corner{{w, h}, 1, 0}, Corner{{0, h}, 0, 0}}, kWhite);
    flush();
}

void Gles2RenderDevice::Impl::flush()
{
    for (std::size_t i = 0; i < batchCount; ++i) {
        std::vector<Vertex>& vertices = batches[i].vertices;
        glUseProgram(batches[i].tinted ? tinted.program : plain.program);
        glBindTexture(GL_TEXTURE_2D, batches[i].texture);
        if (batches[i].blend == kReplace) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // The frame's alpha stays opaque, as the SDL device's target does.
            glBlendFuncSeparate(glFactor(batches[i].blend.src), glFactor(batches[i].blend.dst), GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        ++callsThisFrame;
        vertices.clear();
    }
    batchCount = 0;
}

bool Gles2RenderDevice::Impl::batchesUse(GLuint texture) const
{
    return std::any_of(batches.begin(), batches.begin() + std::ptrdiff_t(batchCount),
                       [texture](const Batch& batch) { return batch.texture == texture; });
}

void Gles2RenderDevice::Impl::push(GLuint texture, engine::BlendFunc blend, const std::array<Corner, 4>& corners,
                                   engine::Color4B color)
{
    Bounds box(corners[0].at);
    for (const Corner& corner : corners)
        box.add(corner.at);
    const bool tint = color != kWhite;
    Batch* into = nullptr;
    for (std::size_t i = batchCount; i-- > 0 && batchCount - i <= kLookBack;) {
        Batch& batch = batches[i];
        if (batch.texture == texture && batch.blend == blend && batch.tinted == tint &&
            batch.vertices.size() < kMaxQuads * 4) {
            into = &batch;
            break;
        }
        if (batch.bounds.meets(box))
            break;
    }
    if (into) {
        into->bounds.add(box);
    } else {
        if (batchCount == batches.size())
            batches.emplace_back();
        into = &batches[batchCount++];
        into->texture = texture;
        into->blend = blend;
        into->tinted = tint;
        into->bounds = box;
    }
    for (const Corner& corner : corners)
        into->vertices.push_back({corner.at.x / (kDesignWidth / 2.0f) - 1.0f,
                                  1.0f - corner.at.y / (kDesignHeight / 2.0f), corner.u, corner.v, color.r, color.g,
                                  color.b, color.a});
}

Gles2RenderDevice::Gles2RenderDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

Gles2RenderDevice::~Gles2RenderDevice() = default;

std::unique_ptr<Gles2RenderDevice> Gles2RenderDevice::create(engine_backend::PixelSource& pixels, std::string& error)
{
    auto impl = std::make_unique<Impl>(pixels);
    if (!impl->makeObjects(error))
        return nullptr;
    return std::make_unique<Gles2RenderDevice>(std::move(impl));
}

void Gles2RenderDevice::setTargetSize(int width, int height)
{
    m_impl->targetWidth = std::max(width, 1);
    m_impl->targetHeight = std::max(height, 1);
}

engine_backend::PixelBox Gles2RenderDevice::designArea() const
{
    return engine_backend::designBox(m_impl->targetWidth, m_impl->targetHeight);
}

void Gles2RenderDevice::setScaledThroughDesignFrame(bool on)
{
    m_impl->scaledThroughFrame = on;
}

engine::TextureHandle Gles2RenderDevice::createTexture(const engine_backend::RgbaImage& image,
                                                       engine::TextureSize& size)
{
    size = {};
    if (image.width <= 0 || image.height <= 0 || image.width > m_impl->maxTextureSide ||
        image.height > m_impl->maxTextureSide) {
        engine::log(LogLevel::Error, kTag, "cannot make a texture of %d x %d pixels (the most is %d a side)",
                    image.width, image.height, m_impl->maxTextureSide);
        return 0;
    }
    const engine::TextureHandle handle = m_impl->nextHandle++;
    m_impl->textures[handle] = {m_impl->upload(image, false), image.width, image.height, isOpaque(image)};
    size = {image.width, image.height};
    return handle;
}

engine::TextureHandle Gles2RenderDevice::loadImage(const std::string& path, engine::TextureSize& size, std::string& why)
{
    size = {};
    engine_backend::RgbaImage image;
    if (!m_impl->pixels.loadPicture(path, image, why))
        return 0;
    return createTexture(image, size);
}

engine::TextureHandle Gles2RenderDevice::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    size = {};
    engine_backend::RgbaImage image;
    if (!m_impl->pixels.renderText(request, image))
        return 0;
    return createTexture(image, size);
}

void Gles2RenderDevice::destroyTexture(engine::TextureHandle texture)
{
    const auto it = m_impl->textures.find(texture);
    if (it == m_impl->textures.end())
        return;
    if (m_impl->batchesUse(it->second.id))
        m_impl->flush();
    glDeleteTextures(1, &it->second.id);
    m_impl->textures.erase(it);
}

void Gles2RenderDevice::setTextureSmooth(engine::TextureHandle texture, bool smooth)
{
    const auto it = m_impl->textures.find(texture);
    if (it == m_impl->textures.end())
        return;
    // Quads already waiting must keep the sampling they were drawn with.
    if (m_impl->batchesUse(it->second.id))
        m_impl->flush();
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Gles2RenderDevice::beginFrame()
{
    Impl& impl = *m_impl;
    impl.callsThisFrame = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    const engine_backend::PixelBox area = designArea();
    impl.drawingToFrame =
        impl.scaledThroughFrame && (area.width != kDesignWidth || area.height != kDesignHeight) && impl.frameReady();
    if (impl.drawingToFrame) {
        glBindFramebuffer(GL_FRAMEBUFFER, impl.framebuffer);
        glViewport(0, 0, kDesignWidth, kDesignHeight);
        glClear(GL_COLOR_BUFFER_BIT);
    } else {
        if (impl.scaledThroughFrame)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, impl.targetWidth, impl.targetHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        // GL counts viewport rows from the bottom.
        glViewport(area.x, impl.targetHeight - area.y - area.height, area.width, area.height);
    }
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, impl.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl.indexBuffer);
    const auto attribute = [](GLuint location, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
        glEnableVertexAttribArray(location);
        // GL takes an offset into the bound buffer in the place of a pointer.
        glVertexAttribPointer(location, count, type, normalized, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
    };
    using detail::Gles2Program;
    attribute(Gles2Program::kPosition, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, x));
    attribute(Gles2Program::kUv, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, u));
    attribute(Gles2Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, r));
}

void Gles2RenderDevice::drawTexture(const engine::TexturedQuad& quad)
{
    const auto it = m_impl->textures.find(quad.texture);
    if (it == m_impl->textures.end())
        return;
    const Impl::Entry& entry = it->second;
    float sx = 0, sy = 0, sw = float(entry.width), sh = float(entry.height);
    if (quad.source.size.width > 0 && quad.source.size.height > 0) {
        sx = float(std::lround(quad.source.origin.x));
        sy = float(std::lround(quad.source.origin.y));
        sw = float(std::lround(quad.source.size.width));
        sh = float(std::lround(quad.source.size.height));
    }
    float u0 = sx / float(entry.width), u1 = (sx + sw) / float(entry.width);
    float v0 = sy / float(entry.height), v1 = (sy + sh) / float(entry.height);

    engine_backend::CopyPlacement placement;
    std::array<engine::Vec2, 4> at;
    bool flipX = quad.flipX;
    bool flipY = quad.flipY;
    switch (engine_backend::fitCopy(quad.toDesign, quad.width, quad.height, quad.flipX, quad.flipY,
                                    float(kDesignHeight), placement)) {
    case engine_backend::QuadFit::Empty: return;
    case engine_backend::QuadFit::Copy:
        at = turnedCorners(placement);
        flipX = placement.flipX;
        flipY = placement.flipY;
        break;
    case engine_backend::QuadFit::Geometry:
        at = engine_backend::targetCorners(quad.toDesign, quad.width, quad.height, float(kDesignHeight));
        break;
    }
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    const std::array<Corner, 4> corners{Corner{at[0], u0, v0}, Corner{at[1], u1, v0}, Corner{at[2], u1, v1},
                                        Corner{at[3], u0, v1}};
    m_impl->push(entry.id, blendOver(quad.blend, entry.opaque, quad.opacity), corners,
                 {quad.color.r, quad.color.g, quad.color.b, quad.opacity});
}

void Gles2RenderDevice::fillQuad(const engine::SolidQuad& quad)
{
    auto at = engine_backend::targetCorners(quad.toDesign, quad.width, quad.height, float(kDesignHeight));
    // An upright rectangle covers whole pixels, as the SDL device fills it.
    if (quad.toDesign.b == 0 && quad.toDesign.c == 0)
        for (engine::Vec2& corner : at)
            corner = {std::floor(corner.x + 0.5f), std::floor(corner.y + 0.5f)};
    const std::array<Corner, 4> corners{Corner{at[0], 0.5f, 0.5f}, Corner{at[1], 0.5f, 0.5f}, Corner{at[2], 0.5f, 0.5f},
                                        Corner{at[3], 0.5f, 0.5f}};
    m_impl->push(m_impl->white, blendOver(quad.blend, true, quad.color.a), corners, quad.color);
}

void Gles2RenderDevice::endFrame()
{
    m_impl->flush();
    if (m_impl->drawingToFrame)
        m_impl->showFrame(designArea());
    m_impl->callsLastFrame = m_impl->callsThisFrame;
}

int Gles2RenderDevice::drawCalls() const
{
    return m_impl->callsLastFrame;
}

std::string Gles2RenderDevice::contextName() const
{
    const auto text = [](GLenum name) {
        const auto* words = reinterpret_cast<const char*>(glGetString(name));
        return std::string(words ? words : "unknown");
    };
    return text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void Gles2RenderDevice::finish() const
{
    // Reading a pixel back waits for the drawing before it everywhere; some
    // drivers (a browser's among them) return from glFinish at once.
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

engine_backend::RgbaImage Gles2RenderDevice::readTarget() const
{
    engine_backend::RgbaImage image;
    image.width = m_impl->targetWidth;
    image.height = m_impl->targetHeight;
    std::vector<std::uint8_t> upsideDown(std::size_t(image.width) * std::size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL reads rows from the bottom up.
    const std::size_t row = std::size_t(image.width) * 4;
    image.rgba.resize(upsideDown.size());
    for (int y = 0; y < image.height; ++y)
        std::copy_n(upsideDown.begin() + std::ptrdiff_t(std::size_t(image.height - 1 - y) * row), row,
                    image.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row));
    return image;
}

bool Gles2RenderDevice::handleContextRestored()
{
    // The lost context took every object with it; forget them unfreed.
    m_impl->textures.clear();
    m_impl->white = m_impl->vertexBuffer = m_impl->indexBuffer = m_impl->framebuffer = m_impl->frameTexture = 0;
    m_impl->tinted = {};
    m_impl->plain = {};
    m_impl->batchCount = 0;
    std::string error;
    if (m_impl->makeObjects(error))
        return true;
    engine::log(LogLevel::Error, kTag, "%s", error.c_str());
    return false;
}

} // namespace engine_gles2
