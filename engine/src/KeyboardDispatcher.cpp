/*
 * Turns key presses and releases into calls on the layers that are on stage with the keyboard
 * enabled. The set of held keys filters both directions, so a repeated press or an unmatched
 * release reaches no layer; pad buttons bypass that set.
 */
#include "engine/KeyboardDispatcher.hpp"

#include "LayerReceivers.hpp"

namespace engine {

void KeyboardDispatcher::keyPressed(KeyCode key)
{
    if (isKeyDown(key))
        return;
    // Recorded before delivery, so a layer that asks isKeyDown from its callback already gets the
    // new state.
    m_down.set(index(key));
    deliver(key, true);
}

void KeyboardDispatcher::keyReleased(KeyCode key)
{
    if (!isKeyDown(key))
        return;
    m_down.reset(index(key));
    deliver(key, false);
}

void KeyboardDispatcher::releaseAll()
{
    for (std::size_t i = 0; i < kKeyCodeCount; ++i)
        keyReleased(static_cast<KeyCode>(i));
}

void KeyboardDispatcher::padButtonPressed(PadButton button)
{
    for (auto& layer : detail::receiversOnStage(m_layers, &Layer::isKeyboardEnabled))
        layer->onPadPressed(button);
}

void KeyboardDispatcher::add(Layer* layer)
{
    detail::addOnce(m_layers, layer);
}

void KeyboardDispatcher::remove(Layer* layer)
{
    detail::removeFrom(m_layers, layer);
}

void KeyboardDispatcher::deliver(KeyCode key, bool pressed)
{
    for (auto& layer : detail::receiversOnStage(m_layers, &Layer::isKeyboardEnabled)) {
        if (pressed)
            layer->onKeyPressed(key);
        else
            layer->onKeyReleased(key);
    }
}

} // namespace engine
