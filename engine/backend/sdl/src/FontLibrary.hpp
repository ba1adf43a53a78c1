// Finds fonts through fontconfig and keeps them open per file and size.
// A requested family is used only when it is really installed and has
// every character of the text; otherwise a font that covers Chinese as
// well as Latin takes its place, so no text comes out as empty boxes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

// The libraries' own names for their handles, declared here so that this
// header needs neither library's header.
struct _FcConfig;                  // NOLINT(bugprone-reserved-identifier)
struct _FcCharSet;                 // NOLINT(bugprone-reserved-identifier)
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier)

namespace engine_sdl::detail {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when no font at all can be found or opened (logged).
    TTF_Font* fontFor(const std::string& family, int pointSize, const std::string& text);

private:
    struct Face {
        std::string file;
        int index = 0;
        _FcCharSet* charset = nullptr; // owned
        bool exact = false;            // the installed family is the one asked for
    };

    const Face* face(const std::string& family);
    std::optional<Face> match(const std::string& family, const char* language) const;
    static bool covers(const Face& face, const std::string& text);

    _FcConfig* m_config = nullptr;
    std::map<std::string, std::optional<Face>> m_faces;
    std::optional<Face> m_fallback;
    bool m_fallbackLooked = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> m_fonts;
};

} // namespace engine_sdl::detail
