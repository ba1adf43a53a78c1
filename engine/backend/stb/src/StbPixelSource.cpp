/*
 * Fetches files for the two decoders: a picture's bytes go straight on to decodePicture, while the
 * font is loaded once and kept in m_font for later texts. A failed read or decode comes back as
 * false.
 */
#include "engine_stb/StbPixelSource.hpp"

#include "TrueTypeText.hpp"

#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"

namespace engine_stb {

StbPixelSource::StbPixelSource(std::string fontFile) : m_fontFile(std::move(fontFile)) {}

StbPixelSource::~StbPixelSource() = default;

bool StbPixelSource::loadPicture(const std::string& path, engine_backend::RgbaImage& image, std::string& why)
{
    const engine::FileRead read = engine::readFile(path);
    if (!read.data) {
        why = "it " + read.describe();
        return false;
    }
    return decodePicture(*read.data, image, why);
}

bool StbPixelSource::renderText(const engine::TextRequest& request, engine_backend::RgbaImage& image)
{
    if (!m_fontTried) {
        // Set before the read, so a font that fails is neither read nor logged again; m_font then
        // stays null and every later call returns false.
        m_fontTried = true;
        const engine::FileRead read = engine::readFile(m_fontFile);
        auto font = std::make_unique<detail::TrueTypeText>();
        if (read.data && font->load(*read.data))
            m_font = std::move(font);
        else
            engine::log(engine::LogLevel::Warning, "text", "cannot read the font %s (%s); texts draw nothing",
                        m_fontFile.c_str(), read.data ? "it is no TrueType font" : read.describe().c_str());
    }
    return m_font && m_font->render(request, image);
}

} // namespace engine_stb
