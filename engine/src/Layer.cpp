#include "engine/Layer.hpp"

#include "engine/Director.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/RenderDevice.hpp"

#include <cstdint>

namespace engine {

Scene::Scene()
{
    m_ignoreAnchorForPosition = true;
    m_contentSize = Director::instance().getWinSize();
}

Layer::Layer()
{
    m_ignoreAnchorForPosition = true;
    m_contentSize = Director::instance().getWinSize();
}

Layer::~Layer()
{
    if (Director* director = Director::current()) {
        director->keypadDispatcher().remove(this);
        director->keyboardDispatcher().remove(this);
    }
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == m_keypadEnabled)
        return;
    m_keypadEnabled = enabled;
    KeypadDispatcher& keypad = Director::instance().keypadDispatcher();
    if (enabled)
        keypad.add(this);
    else
        keypad.remove(this);
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == m_keyboardEnabled)
        return;
    m_keyboardEnabled = enabled;
    KeyboardDispatcher& keyboard = Director::instance().keyboardDispatcher();
    if (enabled)
        keyboard.add(this);
    else
        keyboard.remove(this);
}

LayerColor* LayerColor::create(Color4B color, float width, float height)
{
    return make<LayerColor>(color, width, height);
}

LayerColor* LayerColor::create(Color4B color)
{
    const Size size = Director::instance().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor::LayerColor(Color4B color, float width, float height) : m_color(color)
{
    m_contentSize = Size(width, height);
}

void LayerColor::draw(RenderContext& context, const Affine& toWorld)
{
    SolidQuad quad;
    quad.width = m_contentSize.width;
    quad.height = m_contentSize.height;
    quad.toDesign = toWorld;
    quad.color = m_color;
    quad.color.a = std::uint8_t((unsigned(m_color.a) * m_opacity + 127) / 255);
    if (quad.color.a == 0 || quad.width <= 0 || quad.height <= 0)
        return;
    context.device().fillQuad(quad);
}

} // namespace engine
