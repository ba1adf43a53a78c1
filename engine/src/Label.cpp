#include "engine/Label.hpp"

#include "engine/Texture.hpp"

namespace engine {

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
    Texture2D* texture = Texture2D::createFromText(m_request);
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
