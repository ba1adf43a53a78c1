#include "engine/Label.hpp"

#include "engine/Texture.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An unboxed label is one line per line of its text, each never shown
// wider or taller than this.
constexpr float kUnboxedExtent = 4096;

std::size_t utf8Boundary(const std::string& text, std::size_t at)
{
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

// As much of the text as the label can show, with room to spare: no more
// lines than fit its height, and no more bytes than its lines can hold at
// a quarter of the font size a character (each wrapped line of a box; each
// line of an unboxed label). Laying out text costs more than its length,
// so a text of megabytes would otherwise stall the frame that makes it.
std::string shownText(const TextRequest& request)
{
    const float fontSize = std::max(1.0f, request.fontSize);
    const bool boxed = request.box.width > 0 && request.box.height > 0;
    const float width = boxed ? request.box.width : kUnboxedExtent;
    const float height = boxed ? request.box.height : kUnboxedExtent;
    const std::size_t maxLines = std::size_t(std::ceil(height / fontSize)) + 1;
    const std::size_t maxLineBytes = 4 * (std::size_t(std::ceil(width / (fontSize / 4))) + 1);
    const std::string& text = request.text;
    // A box wraps, so its lines share one budget; an unboxed line has its own.
    const std::size_t boxBudget = maxLines * maxLineBytes;
    std::string shown;
    std::size_t start = 0;
    for (std::size_t lines = 0; start < text.size() && lines < maxLines; ++lines) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        const std::size_t budget = boxed ? boxBudget - shown.size() : maxLineBytes;
        const std::size_t length = newline - start;
        shown.append(text, start, length <= budget ? length : utf8Boundary(text, start + budget) - start);
        if (boxed && length > budget)
            break;
        if (newline < text.size())
            shown += '\n';
        start = newline + 1;
    }
    return shown;
}

} // namespace

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, Size(), TextAlignment::Left, VerticalAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                           TextAlignment alignment, VerticalAlignment verticalAlignment)
{
    TextRequest request;
    request.text = text;
    request.fontName = fontName;
    request.fontSize = fontSize;
    request.box = box;
    request.alignment = alignment;
    request.verticalAlignment = verticalAlignment;
    return make<LabelTTF>(std::move(request));
}

LabelTTF::LabelTTF(TextRequest request) : m_request(std::move(request))
{
    render();
}

void LabelTTF::setString(const std::string& text)
{
    if (text == m_request.text)
        return;
    m_request.text = text;
    render();
}

void LabelTTF::render()
{
    // The texture belongs to this label alone; it is not put in the cache.
    TextRequest shown = m_request;
    shown.text = shownText(m_request);
    Texture2D* texture = Texture2D::createFromText(shown);
    setTexture(texture);
    const Size pixels = texture->getContentSize();
    setTextureRect(Rect(0, 0, pixels.width, pixels.height));
    // A boxed label keeps the size of its box whatever the text.
    if (m_request.box.width > 0 && m_request.box.height > 0)
        setContentSize(m_request.box);
}

void LabelTTF::draw(RenderContext& context, const Affine& toWorld)
{
    drawPicture(context, toWorld, m_contentSize.width, m_contentSize.height);
}

} // namespace engine
