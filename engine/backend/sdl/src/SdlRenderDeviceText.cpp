// The render device's text textures: white text on transparent (the
// sprite's colour tints it), wrapped and aligned inside the label's box when
// it has one.
#include "engine_sdl/SdlRenderDevice.hpp"

#include "SdlRenderDeviceImpl.hpp"

#include "engine/Log.hpp"
#include "engine_backend/TextLayout.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine_sdl {

namespace {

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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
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
    SDL_BlitSurface(text, nullptr, box, &at);
    SDL_FreeSurface(text);
    return box;
}

} // namespace

engine::TextureHandle SdlRenderDevice::renderText(const engine::TextRequest& request, engine::TextureSize& size)
{
    size = {};
    const int pointSize = std::max(1, int(std::lround(request.fontSize)));
    TTF_Font* font = m_impl->fonts.fontFor(request.fontName, pointSize, request.text);
    if (!font)
        return 0;
    const int boxWidth = request.box.width > 0 ? int(std::lround(request.box.width)) : 0;
    const int boxHeight = request.box.height > 0 ? int(std::lround(request.box.height)) : 0;

    SDL_Surface* text = nullptr;
    if (request.text.empty()) {
        // An empty label still has the height of a line.
        text = transparentSurface(1, TTF_FontHeight(font));
    } else {
        TTF_SetFontWrappedAlign(font, wrappedAlign(request.alignment));
        text = TTF_RenderUTF8_Blended_Wrapped(font, request.text.c_str(), SDL_Color{255, 255, 255, 255},
                                              Uint32(boxWidth));
    }
    if (!text) {
        engine::log(engine::LogLevel::Error, "text", "cannot render \"%s\": %s", request.text.c_str(),
                    TTF_GetError());
        return 0;
    }
    if (boxWidth > 0 || boxHeight > 0) {
        text = layIntoBox(text, boxWidth > 0 ? boxWidth : text->w, boxHeight > 0 ? boxHeight : text->h, request);
        if (!text)
            return 0;
    }
    return m_impl->adopt(text, size);
}

} // namespace engine_sdl
