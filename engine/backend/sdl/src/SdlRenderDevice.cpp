/*
 * Draws the engine's quads with an SDL_Renderer. Offscreen, the software renderer draws straight
 * into a design-sized surface; in a window, drawing goes to a design-sized target texture that
 * endFrame scales into the window between black bars. Surfaces from the pixel source become
 * textures through adopt, which files them under a handle that later calls look up. Draws belong
 * between beginFrame, which selects and clears the target, and endFrame, which shows it. Upright
 * or turned quads are plain copies or fills, the others two triangles.
 */
#include "engine_sdl/SdlRenderDevice.hpp"

#include "SdlRenderDeviceImpl.hpp"

#include "engine/Log.hpp"
#include "engine_backend/DesignBox.hpp"
#include "engine_backend/QuadMapping.hpp"

#include <SDL_image.h>

#include <cmath>

namespace engine_sdl {

using engine::LogLevel;

namespace {

// The pixel source's format.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

SDL_BlendFactor sdlFactor(engine::BlendFactor factor)
{
    switch (factor) {
    case engine::BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case engine::BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case engine::BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case engine::BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case engine::BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case engine::BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// SDL's named modes, for the blend functions they match exactly.
bool namedBlendMode(engine::BlendFunc blend, SDL_BlendMode& mode)
{
    using F = engine::BlendFactor;
    // mode is written just when a match is found, so callers may read it only after true.
    if (blend == engine::BlendFunc::normal())
        mode = SDL_BLENDMODE_BLEND;
    else if (blend == engine::BlendFunc::additive())
        mode = SDL_BLENDMODE_ADD;
    else if (blend.src == F::One && blend.dst == F::Zero)
        mode = SDL_BLENDMODE_NONE;
    else if (blend.src == F::DstColor && blend.dst == F::Zero)
        mode = SDL_BLENDMODE_MOD;
    else if (blend.src == F::DstColor && blend.dst == F::OneMinusSrcAlpha)
        mode = SDL_BLENDMODE_MUL;
    else
        return false;
    return true;
}

// The named mode closest to a blend function a renderer cannot compose.
SDL_BlendMode nearestBlendMode(engine::BlendFunc blend)
{
    // The destination is tested first: DstColor with One becomes ADD, since keeping the whole
    // background matters more to the result than the multiplied source.
    if (blend.dst == engine::BlendFactor::One)
        return SDL_BLENDMODE_ADD;
    if (blend.src == engine::BlendFactor::DstColor)
        return SDL_BLENDMODE_MOD;
    return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode customBlendMode(engine::BlendFunc blend)
{
    const SDL_BlendFactor src = sdlFactor(blend.src);
    const SDL_BlendFactor dst = sdlFactor(blend.dst);
    // The same factors serve colour and alpha, and both products are added.
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

void applyBlend(SDL_Texture* texture, engine::BlendFunc blend)
{
    SDL_BlendMode mode;
    if (namedBlendMode(blend, mode)) {
        SDL_SetTextureBlendMode(texture, mode);
        return;
    }
    // SDL refuses a composed mode the renderer cannot do, as the software renderer does, and the
    // nearest named mode is used instead.
    if (SDL_SetTextureBlendMode(texture, customBlendMode(blend)) != 0)
        SDL_SetTextureBlendMode(texture, nearestBlendMode(blend));
}

// The twin of applyBlend for untextured drawing, where the mode belongs to the renderer and not to
// a texture.
void applyDrawBlend(SDL_Renderer* renderer, engine::BlendFunc blend)
{
    SDL_BlendMode mode;
    if (namedBlendMode(blend, mode)) {
        SDL_SetRenderDrawBlendMode(renderer, mode);
        return;
    }
    if (SDL_SetRenderDrawBlendMode(renderer, customBlendMode(blend)) != 0)
        SDL_SetRenderDrawBlendMode(renderer, nearestBlendMode(blend));
}

SDL_Rect sourceRect(const engine::Rect& source, const SdlRenderDevice::Impl::Entry& entry)
{
    // A source without an area means the whole texture.
    if (source.size.width <= 0 || source.size.height <= 0)
        return {0, 0, entry.width, entry.height};
    return {int(std::lround(source.origin.x)), int(std::lround(source.origin.y)), int(std::lround(source.size.width)),
            int(std::lround(source.size.height))};
}

SDL_Vertex vertex(engine::Vec2 at, SDL_Color color, float u, float v)
{
    return {{at.x, at.y}, color, {u, v}};
}

// Corners run around the quad, taking the uv's left top, right top, right bottom and left bottom
// in turn; a negative uv width or height therefore mirrors the picture. A null texture draws plain
// colour.
void drawQuadGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const std::array<engine::Vec2, 4>& corners,
                      SDL_Color color, SDL_FRect uv)
{
    const SDL_Vertex vertices[4] = {
        vertex(corners[0], color, uv.x, uv.y),
        vertex(corners[1], color, uv.x + uv.w, uv.y),
        vertex(corners[2], color, uv.x + uv.w, uv.y + uv.h),
        vertex(corners[3], color, uv.x, uv.y + uv.h),
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, vertices, 4, kIndices, 6);
}

// For transforms a copy cannot show: the quad's four corners as geometry.
void drawSkewed(SDL_Renderer* renderer, const SdlRenderDevice::Impl::Entry& entry, const SDL_Rect& source,
                const engine::TexturedQuad& quad)
{
    // The vertex colour carries tint and opacity; neutral texture mods keep
    // them from applying twice on renderers that multiply both.
    SDL_SetTextureAlphaMod(entry.texture, 255);
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    // Geometry takes fractions of the texture: 16 pixels from x = 32 in a texture 64 wide give
    // uv.x 0.5 and uv.w 0.25.
    SDL_FRect uv{float(source.x) / entry.width, float(source.y) / entry.height, float(source.w) / entry.width,
                 float(source.h) / entry.height};
    // Flipping starts at the far edge and runs back: 0.5 and 0.25 become 0.75 and -0.25, so the
    // left corners sample 0.75 and the right ones 0.5.
    if (quad.flipX) {
        uv.x += uv.w;
        uv.w = -uv.w;
    }
    if (quad.flipY) {
        uv.y += uv.h;
        uv.h = -uv.h;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.opacity};
    drawQuadGeometry(
        renderer, entry.texture,
        engine_backend::targetCorners(quad.toDesign, quad.width, quad.height, float(SdlRenderDevice::kHeight)), color,
        uv);
}

} // namespace

// Textures go before the renderer that made them, and the renderer before the surface it draws on.
// The window is not destroyed here.
SdlRenderDevice::Impl::~Impl()
{
    destroyAllTextures();
    if (target)
        SDL_DestroyTexture(target);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
}

// Makes the design-sized texture that frames are drawn into, replacing an earlier one. Without a
// window there is nothing to make and the call succeeds; on failure target is left null.
bool SdlRenderDevice::Impl::makeTarget(std::string& error)
{
    if (!window)
        return true;
    if (target)
        SDL_DestroyTexture(target);
    target = SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    if (!target) {
        error = "cannot make the " + std::to_string(kWidth) + " x " + std::to_string(kHeight) +
                " drawing target: " + SDL_GetError();
        return false;
    }
    // Smooth scaling reads better than doubled pixels at odd window sizes.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    // The finished frame replaces what lies beneath it, whatever alpha the drawing left in it.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    return true;
}

// Takes ownership of picture, freeing it whether or not a texture comes of it. A null picture or a
// failed texture gives handle 0 and an empty size.
engine::TextureHandle SdlRenderDevice::Impl::adopt(SDL_Surface* picture, engine::TextureSize& size)
{
    size = {};
    if (!picture)
        return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    // Read before the surface is freed; sourceRect and the uv fractions later need the size.
    const int width = picture->w;
    const int height = picture->h;
    SDL_FreeSurface(picture);
    if (!texture) {
        engine::log(LogLevel::Error, "render", "cannot make a texture: %s", SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Handles count on even after destroyAllTextures, so one from before a device reset finds
    // nothing instead of another picture.
    const engine::TextureHandle handle = nextHandle++;
    textures[handle] = {texture, width, height};
    size = {width, height};
    return handle;
}

void SdlRenderDevice::Impl::destroyAllTextures()
{
    for (auto& [handle, entry] : textures)
        SDL_DestroyTexture(entry.texture);
    textures.clear();
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

SdlRenderDevice::~SdlRenderDevice() = default;

// Leaves window and target null, which is how the other methods know that the surface itself is
// the frame.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(std::string& error)
{
    auto impl = std::make_unique<Impl>();
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, kTextureFormat);
    if (impl->surface)
        impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    // The renderer also stays null when the surface could not be made, so one test catches both
    // failures.
    if (!impl->renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlRenderDevice>(std::move(impl));
}

// Tries an accelerated renderer with vsync first, unless softwareOnly, and falls back to the
// software one. Both must allow render targets, since makeTarget needs one. On failure the Impl's
// destructor releases what was made, but not the window.
std::unique_ptr<SdlRenderDevice> detail::createWindowedDevice(SDL_Window* window, bool softwareOnly, std::string& error)
{
    auto impl = std::make_unique<SdlRenderDevice::Impl>();
    impl->window = window;
    if (!softwareOnly)
        impl->renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!impl->renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!impl->makeTarget(error))
        return nullptr;
    return std::make_unique<SdlRenderDevice>(std::move(impl));
}

engine::TextureHandle SdlRenderDevice::loadImage(const std::string& path, engine::TextureSize& size, std::string& why)
{
    // A picture that failed to load arrives as null with the reason already in why, and adopt
    // turns it into handle 0.
    return m_impl->adopt(m_impl->pixels.pictureSurface(path, why), size);
}

engine::TextureHandle SdlRenderDevice::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    return m_impl->adopt(m_impl->pixels.textSurface(request), size);
}

void SdlRenderDevice::destroyTexture(engine::TextureHandle texture)
{
    const auto it = m_impl->textures.find(texture);
    if (it == m_impl->textures.end())
        return;
    SDL_DestroyTexture(it->second.texture);
    m_impl->textures.erase(it);
}

void SdlRenderDevice::setTextureSmooth(engine::TextureHandle texture, bool smooth)
{
    // An unknown handle is ignored.
    const auto it = m_impl->textures.find(texture);
    if (it != m_impl->textures.end())
        SDL_SetTextureScaleMode(it->second.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void SdlRenderDevice::beginFrame()
{
    // endFrame leaves the window selected, so the target must be chosen again before the clear.
    if (m_impl->target)
        SDL_SetRenderTarget(m_impl->renderer, m_impl->target);
    SDL_SetRenderDrawColor(m_impl->renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_impl->renderer);
}

// Draws through a copy where fitCopy finds a placement for one, and through geometry otherwise. An
// unknown handle draws nothing.
void SdlRenderDevice::drawTexture(const engine::TexturedQuad& quad)
{
    const auto it = m_impl->textures.find(quad.texture);
    if (it == m_impl->textures.end())
        return;
    const Impl::Entry& entry = it->second;
    const SDL_Rect source = sourceRect(quad.source, entry);
    // Blend mode, opacity and tint are state kept on the texture, so they are set again for each
    // quad that shares it.
    applyBlend(entry.texture, quad.blend);

    engine_backend::CopyPlacement placement;
    switch (engine_backend::fitCopy(quad.toDesign, quad.width, quad.height, quad.flipX, quad.flipY, float(kHeight),
                                    placement)) {
    case engine_backend::QuadFit::Empty: return;
    case engine_backend::QuadFit::Copy: {
        SDL_SetTextureAlphaMod(entry.texture, quad.opacity);
        SDL_SetTextureColorMod(entry.texture, quad.color.r, quad.color.g, quad.color.b);
        const SDL_FRect target{placement.x, placement.y, placement.width, placement.height};
        const int flip = (placement.flipX ? SDL_FLIP_HORIZONTAL : 0) | (placement.flipY ? SDL_FLIP_VERTICAL : 0);
        // The null centre turns the copy about the middle of its target rectangle.
        SDL_RenderCopyExF(m_impl->renderer, entry.texture, &source, &target, placement.angle, nullptr,
                          SDL_RendererFlip(flip));
        return;
    }
    case engine_backend::QuadFit::Geometry: drawSkewed(m_impl->renderer, entry, source, quad); return;
    }
}

void SdlRenderDevice::fillQuad(const engine::SolidQuad& quad)
{
    SDL_Renderer* renderer = m_impl->renderer;
    // Serves both ways below, as geometry without a texture also uses the renderer's blend mode.
    applyDrawBlend(renderer, quad.blend);
    const auto corners = engine_backend::targetCorners(quad.toDesign, quad.width, quad.height, float(kHeight));
    // Without b and c the sides stay parallel to the axes, so a rectangle will do.
    if (quad.toDesign.b == 0 && quad.toDesign.c == 0) {
        // A negative scale can swap the opposite corners 0 and 2: (50, 80) and (10, 20) still give
        // left 10, top 20 and a size of 40 by 60.
        const float left = std::fmin(corners[0].x, corners[2].x);
        const float top = std::fmin(corners[0].y, corners[2].y);
        const SDL_FRect rect{left, top, std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
        SDL_SetRenderDrawColor(renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    const SDL_Color color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    drawQuadGeometry(renderer, nullptr, corners, color, {0, 0, 0, 0});
}

void SdlRenderDevice::endFrame()
{
    SDL_Renderer* renderer = m_impl->renderer;
    if (!m_impl->target) {
        // SDL batches its drawing; the flush makes the surface's pixels complete for whoever reads
        // them.
        SDL_RenderFlush(renderer);
        return;
    }
    // The window must be selected before its size is asked, because SDL reports the target's size
    // while one is set.
    SDL_SetRenderTarget(renderer, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const engine_backend::PixelBox box = engine_backend::designBox(width, height);
    const SDL_Rect shown{box.x, box.y, box.width, box.height};
    // Clearing the whole window blackens the bars that the copy below leaves uncovered.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, m_impl->target, nullptr, &shown);
    SDL_RenderPresent(renderer);
}

// Reads the frame at the design's size, whatever the window's size. An image without pixels means
// the read failed.
FrameImage SdlRenderDevice::captureFrame()
{
    FrameImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.rgba.resize(std::size_t(kWidth) * kHeight * 4);
    SDL_Renderer* renderer = m_impl->renderer;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // After endFrame the window is selected, so the target is chosen for the read and the earlier
    // selection restored afterwards.
    if (m_impl->target)
        SDL_SetRenderTarget(renderer, m_impl->target);
    // RGBA32 names the byte order R, G, B, A on any machine, and rows are packed without gaps, as
    // savePng expects.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), kWidth * 4) != 0)
        image = {};
    if (m_impl->target)
        SDL_SetRenderTarget(renderer, previous);
    return image;
}

bool SdlRenderDevice::saveScreenshot(const std::string& pngPath, std::string& error)
{
    const FrameImage image = captureFrame();
    if (image.rgba.empty()) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    return savePng(image, pngPath, error);
}

// Wraps the image's own pixels in a surface without copying, so freeing the surface leaves them
// alone. A surface that could not be made is reported as a failed save.
bool savePng(const FrameImage& image, const std::string& pngPath, std::string& error)
{
    // SDL only reads the pixels of a surface made over them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved)
        error = "cannot save " + pngPath + ": " + SDL_GetError();
    SDL_FreeSurface(surface);
    return saved;
}

// Drops the textures and makes a new target after SDL has lost the device's contents. Earlier
// handles draw nothing from then on, so pictures and texts must be loaded again.
bool SdlRenderDevice::handleDeviceReset()
{
    m_impl->destroyAllTextures();
    std::string error;
    if (m_impl->makeTarget(error))
        return true;
    engine::log(LogLevel::Error, "render", "%s", error.c_str());
    return false;
}

// Asks the renderer itself, since createWindowedDevice may have fallen back to software; a failed
// query counts as false.
bool SdlRenderDevice::isSoftware() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Tells what the renderer reports, not what was requested: the software fallback is created
// without asking for vsync.
bool SdlRenderDevice::isVsync() const
{
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_impl->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

} // namespace engine_sdl
