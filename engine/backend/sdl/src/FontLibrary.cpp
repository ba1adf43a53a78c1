/*
 * Picks a font for a text and hands out its open SDL_ttf handle. fontFor asks face for the
 * requested family, which match looks up through fontconfig, and covers then tests the text
 * against the font's character set. When the family is not exact or lacks a character, a
 * sans-serif font matched for Chinese takes over. Faces, the fallback and opened fonts stay cached
 * until the destructor, so callers must not close the handle they get.
 */
#include "FontLibrary.hpp"

#include "engine/Log.hpp"
#include "engine/Utf8.hpp"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstring>

namespace engine_sdl::detail {

namespace {

// Ignores ASCII case, so "DejaVu Sans" equals "dejavu sans". The casts matter because tolower is
// undefined for the negative chars of UTF-8 bytes.
bool sameFamily(const char* a, const std::string& b)
{
    if (std::strlen(a) != b.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

FontLibrary::FontLibrary() : m_config(FcInitLoadConfigAndFonts())
{
    if (!m_config)
        engine::log(engine::LogLevel::Error, "text", "fontconfig could not load its configuration");
}

FontLibrary::~FontLibrary()
{
    // Null entries are remembered failures with nothing to close.
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    for (auto& [family, face] : m_faces)
        if (face)
            FcCharSetDestroy(face->charset);
    if (m_fallback)
        FcCharSetDestroy(m_fallback->charset);
    if (m_config)
        FcConfigDestroy(m_config);
}

std::optional<FontLibrary::Face> FontLibrary::match(const std::string& family, const char* language) const
{
    if (!m_config)
        return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    // FcFontMatch needs both substitutions done first. It then returns the nearest font even when
    // the family is not installed, which is why exact is worked out below.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found)
        return std::nullopt;

    std::optional<Face> face;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch) {
        // file and charset point into found, so they are copied before it is destroyed;
        // FcCharSetCopy takes a reference that the destructor gives back.
        face = Face{};
        face->file = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(found, FC_INDEX, 0, &face->index);
        face->charset = FcCharSetCopy(charset);
        FcChar8* name = nullptr;
        // A font may list several family names, and one that matches is enough.
        for (int n = 0; FcPatternGetString(found, FC_FAMILY, n, &name) == FcResultMatch; ++n)
            face->exact = face->exact || sameFamily(reinterpret_cast<const char*>(name), family);
    }
    FcPatternDestroy(found);
    return face;
}

const FontLibrary::Face* FontLibrary::face(const std::string& family)
{
    auto it = m_faces.find(family);
    // A failed match is stored too, as nullopt, so it is not repeated. Map elements do not move,
    // so the returned pointer stays valid as more are added.
    if (it == m_faces.end())
        it = m_faces.emplace(family, match(family, nullptr)).first;
    return it->second ? &*it->second : nullptr;
}

bool FontLibrary::covers(const Face& face, const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        // A byte that is not UTF-8 is drawn as the replacement character.
        const auto character = engine::decodeUtf8(text, i);
        const FcChar32 cp = character ? FcChar32(character->codePoint) : 0xFFFD;
        i += character ? character->length : 1;
        // Control characters such as a newline (0x0A) need no glyph.
        if (cp >= 0x20 && !FcCharSetHasChar(face.charset, cp))
            return false;
    }
    return true;
}

TTF_Font* FontLibrary::fontFor(const std::string& family, int pointSize, const std::string& text)
{
    const Face* chosen = face(family);
    if (!chosen || !chosen->exact || !covers(*chosen, text)) {
        // The flag, not m_fallback, tells that the search has run, so a failed one is not
        // repeated. Without a fallback the inexact face stays chosen.
        if (!m_fallbackLooked) {
            m_fallback = match("sans-serif", "zh-cn");
            m_fallbackLooked = true;
        }
        if (m_fallback)
            chosen = &*m_fallback;
    }
    if (!chosen) {
        engine::log(engine::LogLevel::Error, "text", "no font found for \"%s\"", family.c_str());
        return nullptr;
    }
    const auto key = std::make_tuple(chosen->file, chosen->index, pointSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontIndex(chosen->file.c_str(), pointSize, chosen->index);
    if (!font)
        engine::log(engine::LogLevel::Error, "text", "cannot open font %s: %s", chosen->file.c_str(), TTF_GetError());
    // A null font is kept as well, so a file that cannot be opened is tried and logged once per
    // size.
    m_fonts.emplace(key, font);
    return font;
}

} // namespace engine_sdl::detail
