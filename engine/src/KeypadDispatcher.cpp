#include "engine/KeypadDispatcher.hpp"

#include "engine/Layer.hpp"
#include "engine/Ref.hpp"

#include <algorithm>

namespace engine {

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
