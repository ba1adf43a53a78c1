/*
 * Lays out and rasterises labels with stb_truetype. load must succeed before render; render then
 * scales the font, breaks the text with measure as the ruler, sizes the image and lets drawLine
 * write coverage into the alpha channel. measure and drawLine move the pen by the same kerning and
 * advance widths, so they have to change together, or lines would be aligned by a width they are
 * not drawn with.
 */
#include "TrueTypeText.hpp"

#include "engine/Utf8.hpp"
#include "engine_backend/TextLayout.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine_stb::detail {

namespace {

// The characters of a text; a byte that is not UTF-8 is drawn as the
// replacement character, as on the desktop.
std::vector<int> codePoints(std::string_view text)
{
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto character = engine::decodeUtf8(text, i);
        points.push_back(character ? int(character->codePoint) : 0xFFFD);
        // A bad byte is skipped alone, so the loop still moves on and valid characters after it
        // survive.
        i += character ? character->length : 1;
    }
    return points;
}

} // namespace

bool TrueTypeText::load(std::string bytes)
{
    // stb keeps a pointer into these bytes instead of copying them, so they must reach the member
    // before data() is taken and stay unchanged as long as m_font is used.
    m_bytes = std::move(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(m_bytes.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    return offset >= 0 && stbtt_InitFont(&m_font, data, offset) != 0;
}

TrueTypeText::Metrics TrueTypeText::metrics(int pointSize) const
{
    Metrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&m_font, float(pointSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&m_font, &ascent, &descent, &lineGap);
    m.ascent = int(std::ceil(float(ascent) * m.scale));
    // The font's descent is negative below the baseline, hence the sign; the parts above and below
    // are rounded up separately so that neither is cut.
    const int below = int(std::ceil(float(-descent) * m.scale));
    m.height = m.ascent + below;
    m.lineSkip = int(std::ceil(float(ascent - descent + lineGap) * m.scale));
    return m;
}

int TrueTypeText::measure(std::string_view text, const Metrics& m) const
{
    float pen = 0;
    int previous = 0;
    for (const int cp : codePoints(text)) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_font, cp, &advance, &bearing);
        if (previous)
            pen += float(stbtt_GetCodepointKernAdvance(&m_font, previous, cp)) * m.scale;
        pen += float(advance) * m.scale;
        previous = cp;
    }
    return int(std::ceil(pen));
}

void TrueTypeText::drawLine(std::string_view line, float x, int baseline, const Metrics& m,
                            engine_backend::RgbaImage& image) const
{
    int previous = 0;
    std::vector<unsigned char> glyph;
    for (const int cp : codePoints(line)) {
        if (previous)
            x += float(stbtt_GetCodepointKernAdvance(&m_font, previous, cp)) * m.scale;
        // The glyph is rasterised at the pen's fraction and placed at its whole pixel: x 10.25
        // gives shift 0.25 and column 10 + x0. floor keeps the shift within [0, 1) for a negative
        // x too, as -0.25 gives 0.75 and column -1.
        const float shift = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&m_font, cp, m.scale, m.scale, shift, 0, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        if (w > 0 && h > 0) {
            glyph.assign(std::size_t(w) * std::size_t(h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&m_font, glyph.data(), w, h, w, m.scale, m.scale, shift, 0, cp);
            const int left = int(std::floor(x)) + x0;
            const int top = baseline + y0;
            for (int gy = 0; gy < h; ++gy) {
                const int py = top + gy;
                if (py < 0 || py >= image.height)
                    continue;
                for (int gx = 0; gx < w; ++gx) {
                    const int px = left + gx;
                    if (px < 0 || px >= image.width)
                        continue;
                    std::uint8_t& alpha =
                        image.rgba[(std::size_t(py) * std::size_t(image.width) + std::size_t(px)) * 4 + 3];
                    // Neighbouring glyph boxes can overlap; keeping the larger value stops an
                    // empty corner from erasing ink already drawn.
                    alpha = std::max(alpha, glyph[std::size_t(gy) * std::size_t(w) + std::size_t(gx)]);
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&m_font, cp, &advance, &bearing);
        x += float(advance) * m.scale;
        previous = cp;
    }
}

bool TrueTypeText::render(const engine::TextRequest& request, engine_backend::RgbaImage& image) const
{
    const Metrics m = metrics(std::max(1, int(std::lround(request.fontSize))));
    const int boxWidth = request.box.width > 0 ? int(std::lround(request.box.width)) : 0;
    const int boxHeight = request.box.height > 0 ? int(std::lround(request.box.height)) : 0;
    const auto measureLine = [&](std::string_view text) { return measure(text, m); };
    const std::vector<std::string> lines = engine_backend::breakLines(request.text, boxWidth, measureLine);

    // The block of lines: as wide as its widest line, or the wrapping width
    // once it wraps or is not left aligned; one line's height plus a line
    // skip for every further line.
    int blockWidth = 1;
    for (const std::string& line : lines)
        blockWidth = std::max(blockWidth, measure(line, m));
    // With a box 200 wide and a widest line of 120, a single left-aligned line keeps 120 while two
    // lines take 200; a single left-aligned line of 250 is held to 200.
    if (boxWidth > 0 && (lines.size() > 1 || request.alignment != engine::TextAlignment::Left))
        blockWidth = boxWidth;
    else if (boxWidth > 0)
        blockWidth = std::min(blockWidth, boxWidth);
    const int blockHeight = std::max(m.height, m.lineSkip) + m.lineSkip * int(lines.size() - 1);

    image.width = boxWidth > 0 ? boxWidth : blockWidth;
    image.height = boxHeight > 0 ? boxHeight : blockHeight;
    image.rgba.assign(std::size_t(image.width) * std::size_t(image.height) * 4, 255);
    // Only alpha starts at 0; the colour stays white, since drawLine writes nothing but alpha.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 0;
    const int left = engine_backend::alignSpan(image.width, blockWidth, request.alignment);
    const int top = engine_backend::alignSpan(image.height, blockHeight, request.verticalAlignment);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int x = left + engine_backend::alignSpan(blockWidth, measure(lines[i], m), request.alignment);
        // The baseline lies one ascent below the line's top: with top 0, ascent 15 and lineSkip 24
        // the baselines are 15, 39 and 63.
        drawLine(lines[i], float(x), top + int(i) * m.lineSkip + m.ascent, m, image);
    }
    return true;
}

} // namespace engine_stb::detail
