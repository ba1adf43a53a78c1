// A line or block of text in a system font, drawn as a texture that the
// render device makes from the text. It is made again when the text
// changes, and reloaded with every other texture when the surface is.
#pragma once

#include "engine/RenderDevice.hpp"
#include "engine/Sprite.hpp"

#include <string>

namespace engine {

class LabelTTF : public Sprite {
public:
    // As large as the text.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    // Wrapped inside a box of the given size, aligned in it.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                            TextAlignment alignment, VerticalAlignment verticalAlignment = VerticalAlignment::Top);
    explicit LabelTTF(TextRequest request);
    const char* className() const override { return "LabelTTF"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_request.text; }
    const std::string& getFontName() const { return m_request.fontName; }
    float getFontSize() const { return m_request.fontSize; }
    Size getDimensions() const { return m_request.box; }
    TextAlignment getHorizontalAlignment() const { return m_request.alignment; }

    // The text's texture covers the label's content size, so a device that
    // renders text at a finer resolution still fills the box exactly.
    void draw(RenderContext& context, const Affine& toWorld) override;

private:
    void render();

    TextRequest m_request;
};

} // namespace engine
