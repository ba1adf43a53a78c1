/*
 * Hands the back key to the keypad-enabled layers on stage, in joining order, working on a list
 * collected before the first handler runs.
 */
#include "engine/KeypadDispatcher.hpp"

#include "LayerReceivers.hpp"

namespace engine {

void KeypadDispatcher::add(Layer* layer)
{
    detail::addOnce(m_layers, layer);
}

void KeypadDispatcher::remove(Layer* layer)
{
    detail::removeFrom(m_layers, layer);
}

void KeypadDispatcher::dispatchBack()
{
    for (auto& layer : detail::receiversOnStage(m_layers, &Layer::isKeypadEnabled))
        layer->keyBackClicked();
}

} // namespace engine
