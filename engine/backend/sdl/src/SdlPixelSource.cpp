/*
 * Turns picture files and text requests into ARGB8888 surfaces, or into RGBA bytes for devices
 * that upload pixels themselves. pictureSurface and textSurface do the work and pass a surface the
 * caller must free; loadPicture and renderText send that surface through toRgba, which frees it.
 * Null stands for failure along the whole chain, so each helper takes a null or consumes what it
 * is given.
 */
#include "engine_sdl/SdlPixelSource.hpp"

#include "FontLibrary.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/PictureHeader.hpp"
#include "engine_backend/TextLayout.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine_sdl {

namespace {

// One pixel format for every texture keeps the software blitter on its
// fast paths; the GLES 2 device reads its bytes from the same format.
constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

// The surface in kSurfaceFormat; the one given is consumed.
SDL_Surface* inSurfaceFormat(SDL_Surface* surface)
{
    if (!surface)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kSurfaceFormat, 0);
    // Freed even when the conversion failed, so the caller has one pointer to care for.
    SDL_FreeSurface(surface);
    return converted;
}

// The pixels of a surface in kSurfaceFormat as RGBA bytes; the surface is
// consumed. Both stay unmultiplied by alpha.
bool toRgba(SDL_Surface* surface, engine_backend::RgbaImage& image)
{
    // Cleared first, so a failed load leaves an empty image rather than the previous one.
    image = {};
    if (!surface)
        return false;
    image.width = surface->w;
    image.height = surface->h;
    image.rgba.resize(std::size_t(surface->w) * std::size_t(surface->h) * 4);
    SDL_LockSurface(surface);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                          std::ptrdiff_t(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x, out += 4) {
            // The shifts work on the value, whatever the byte order: 0x80FF4020 gives the bytes
            // FF, 40, 20, 80.
            const Uint32 argb = row[x];
            out[0] = std::uint8_t(argb >> 16);
            out[1] = std::uint8_t(argb >> 8);
            out[2] = std::uint8_t(argb);
            out[3] = std::uint8_t(argb >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

// Places the lines of a wrapped text against each other; layIntoBox places the whole block.
int wrappedAlign(engine::TextAlignment alignment)
{
    switch (alignment) {
    case engine::TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case engine::TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::TextAlignment::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

SDL_Surface* transparentSurface(int width, int height)
{
    // At least 1 by 1, so that a zero size still gives a surface with pixels.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kSurfaceFormat);
    if (surface)
        SDL_FillRect(surface, nullptr, 0);
    return surface;
}

// The rendered text laid into a box-sized surface; the text surface is consumed.
SDL_Surface* layIntoBox(SDL_Surface* text, int boxWidth, int boxHeight, const engine::TextRequest& request)
{
    SDL_Surface* box = transparentSurface(boxWidth, boxHeight);
    if (!box) {
        SDL_FreeSurface(text);
        return nullptr;
    }
    SDL_Rect at{engine_backend::alignSpan(box->w, text->w, request.alignment),
                engine_backend::alignSpan(box->h, text->h, request.verticalAlignment), text->w, text->h};
    // Copy the glyph coverage as it is: blending onto transparent would
    // darken the edges.
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_NONE);
    // Text larger than the box is clipped by the blit.
    SDL_BlitSurface(text, nullptr, box, &at);
    SDL_FreeSurface(text);
    return box;
}

} // namespace

SdlPixelSource::SdlPixelSource() : m_fonts(std::make_unique<detail::FontLibrary>())
{
    if (!m_core.ok())
        engine::log(engine::LogLevel::Warning, "render", "cannot start the text library (%s); texts draw nothing",
                    m_core.error().c_str());
}

// Defined here, where FontLibrary is a complete type that the unique_ptr can delete.
SdlPixelSource::~SdlPixelSource() = default;

SDL_Surface* SdlPixelSource::pictureSurface(const std::string& path, std::string& why)
{
    const engine::FileRead read = engine::readFile(path);
    if (!read.data) {
        why = "it " + read.describe();
        return nullptr;
    }
    const std::string& bytes = *read.data;
    // The header decides the decoder, and whether decoding may start at all.
    if (const std::string refusal = engine::checkPictureHeader(bytes); !refusal.empty()) {
        why = "it " + refusal;
        return nullptr;
    }
    // The header passed the check above, so it is read again without a test.
    const bool png = engine::readPictureHeader(bytes)->format == engine::PictureHeader::Format::Png;
    // The stream reads bytes in place without copying, so they must outlive the decoding; the 1
    // lets SDL_image close the stream.
    SDL_Surface* picture =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, png ? "PNG" : "JPG");
    if (!picture) {
        why = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* converted = inSurfaceFormat(picture);
    if (!converted)
        why = std::string("it cannot be converted (") + SDL_GetError() + ")";
    return converted;
}

SDL_Surface* SdlPixelSource::textSurface(const engine::TextRequest& request)
{
    // SDL_ttf takes whole sizes: 17.6 becomes 18, and 0.2 rounds to 0 and is raised to 1.
    const int pointSize = std::max(1, int(std::lround(request.fontSize)));
    TTF_Font* font = m_core.ok() ? m_fonts->fontFor(request.fontName, pointSize, request.text) : nullptr;
    if (!font)
        return nullptr;
    // 0 stands for a side without a limit; as a wrap width it breaks lines at newlines alone.
    const int boxWidth = request.box.width > 0 ? int(std::lround(request.box.width)) : 0;
    const int boxHeight = request.box.height > 0 ? int(std::lround(request.box.height)) : 0;

    SDL_Surface* text = nullptr;
    if (request.text.empty()) {
        // An empty label still has the height of a line.
        text = transparentSurface(1, TTF_FontHeight(font));
    } else {
        // The font is shared through the cache and keeps its last alignment, so it is set before
        // each rendering.
        TTF_SetFontWrappedAlign(font, wrappedAlign(request.alignment));
        // White glyphs take on whatever colour the drawing multiplies them by.
        text =
            TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(boxWidth));
    }
    if (!text) {
        engine::log(engine::LogLevel::Error, "text", "cannot render \"%s\": %s", request.text.c_str(), TTF_GetError());
        return nullptr;
    }
    // A side without a limit takes the text's own size: a box of 200 by 0 around text of 150 by 40
    // becomes 200 by 40.
    if (boxWidth > 0 || boxHeight > 0)
        text = layIntoBox(text, boxWidth > 0 ? boxWidth : text->w, boxHeight > 0 ? boxHeight : text->h, request);
    return inSurfaceFormat(text);
}

bool SdlPixelSource::loadPicture(const std::string& path, engine_backend::RgbaImage& image, std::string& why)
{
    return toRgba(pictureSurface(path, why), image);
}

bool SdlPixelSource::renderText(const engine::TextRequest& request, engine_backend::RgbaImage& image)
{
    return toRgba(textSurface(request), image);
}

} // namespace engine_sdl
