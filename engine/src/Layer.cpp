#include "engine/Layer.hpp"

#include "engine/Director.hpp"
#include "engine/RenderDevice.hpp"

#include <algorithm>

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
    if (Director* director = Director::current())
        director->keypadDispatcher().remove(this);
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

void KeypadDispatcher::add(Layer* layer)
{
    if (std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
        m_layers.push_back(layer);
}

void KeypadDispatcher::remove(Layer* layer)
{
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it != m_layers.end())
        m_layers.erase(it);
}

void KeypadDispatcher::dispatchBack()
{
    // Counted for the delivery: a receiver may destroy another one.
    std::vector<RefPtr<Layer>> receivers;
    for (Layer* layer : m_layers)
        if (layer->isRunning() && layer->isKeypadEnabled())
            receivers.emplace_back(layer);
    for (auto& layer : receivers)
        layer->keyBackClicked();
}

} // namespace engine
