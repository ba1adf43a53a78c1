/*
 * Implements scenes, layers and the plain coloured layer. Scenes and layers start at the
 * director's design size. Layers join the keypad and keyboard dispatchers through their enabled
 * flags and leave both when destroyed, because the dispatchers hold plain pointers.
 */
#include "engine/Layer.hpp"

#include "engine/Director.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Log.hpp"
#include "engine/RenderDevice.hpp"

#include <cstdint>

namespace engine {

Scene::Scene()
{
    m_ignoreAnchorForPosition = true;
    m_contentSize = Director::instance().getWinSize();
}

void Scene::addChild(Node* child, int zOrder, int tag)
{
    Node::addChild(child, zOrder, tag);
    // The parent is checked after the call, so a child that was not taken in is not logged.
    if (child && child->getParent() == this)
        log(LogLevel::Debug, "Scene", "screen %s comes in", child->className());
}

void Scene::removeChild(Node* child, bool cleanup)
{
    // Logged before the removal, which may drop the last reference to the child.
    if (child && child->getParent() == this)
        log(LogLevel::Debug, "Scene", "screen %s goes", child->className());
    Node::removeChild(child, cleanup);
}

Layer::Layer()
{
    m_ignoreAnchorForPosition = true;
    m_contentSize = Director::instance().getWinSize();
}

Layer::~Layer()
{
    // current, unlike instance, never makes a director, so a layer that dies after the director
    // does not bring a new one to life. Removing a layer that never joined does nothing.
    if (Director* director = Director::current()) {
        director->keypadDispatcher().remove(this);
        director->keyboardDispatcher().remove(this);
    }
}

namespace {

// Joins or leaves one of the input dispatchers on a real change only.
template <class Dispatcher>
void setReceiving(Layer* layer, bool& flag, bool enabled, Dispatcher& dispatcher)
{
    if (enabled == flag)
        return;
    flag = enabled;
    if (enabled)
        dispatcher.add(layer);
    else
        dispatcher.remove(layer);
}

} // namespace

void Layer::setKeypadEnabled(bool enabled)
{
    setReceiving(this, m_keypadEnabled, enabled, Director::instance().keypadDispatcher());
}

void Layer::setKeyboardEnabled(bool enabled)
{
    setReceiving(this, m_keyboardEnabled, enabled, Director::instance().keyboardDispatcher());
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
    // Scales the alpha by the opacity and rounds to the nearest step: alpha 200 at opacity 128
    // gives (25600 + 127) / 255 = 100. A result of 0 draws nothing.
    quad.color.a = std::uint8_t((unsigned(m_color.a) * m_opacity + 127) / 255);
    if (quad.color.a == 0 || quad.width <= 0 || quad.height <= 0)
        return;
    context.device().fillQuad(quad);
}

} // namespace engine
