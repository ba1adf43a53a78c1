// Pictures and texts as the desktop draws them: pictures decoded by
// SDL_image (the file's header picks PNG or JPEG and may refuse it), texts
// drawn by SDL_ttf in the font fontconfig finds for them, white on
// transparent and laid into the label's box when it has one. The SDL
// render device makes its textures from these surfaces and the window's
// GLES 2 device uploads the same pixels, so both show the same.
#pragma once

#include "engine_backend/PixelSource.hpp"
#include "engine_sdl/SdlLibrary.hpp"

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine_sdl {

namespace detail {
class FontLibrary;
}

class SdlPixelSource final : public engine_backend::PixelSource {
public:
    // Without SDL_ttf texts draw nothing (logged once, here).
    SdlPixelSource();
    ~SdlPixelSource() override;
    SdlPixelSource(const SdlPixelSource&) = delete;
    SdlPixelSource& operator=(const SdlPixelSource&) = delete;

    bool loadPicture(const std::string& path, engine_backend::RgbaImage& image, std::string& why) override;
    bool renderText(const engine::TextRequest& request, engine_backend::RgbaImage& image) override;

    // The same as surfaces of 32-bit ARGB pixels that the caller frees;
    // null when there is none (why says it for a picture; a text logs it).
    SDL_Surface* pictureSurface(const std::string& path, std::string& why);
    SDL_Surface* textSurface(const engine::TextRequest& request);

private:
    SdlLibrary m_core{SdlLibrary::Subsystem::Core};
    std::unique_ptr<detail::FontLibrary> m_fonts;
};

} // namespace engine_sdl
