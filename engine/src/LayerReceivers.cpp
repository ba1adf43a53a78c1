/*
 * Keeps layer lists in joining order without duplicates, and picks out the layers that may receive
 * an event.
 */
#include "LayerReceivers.hpp"

#include <algorithm>

namespace engine::detail {

void addOnce(std::vector<Layer*>& layers, Layer* layer)
{
    if (std::find(layers.begin(), layers.end(), layer) == layers.end())
        layers.push_back(layer);
}

void removeFrom(std::vector<Layer*>& layers, Layer* layer)
{
    auto it = std::find(layers.begin(), layers.end(), layer);
    if (it != layers.end())
        layers.erase(it);
}

std::vector<RefPtr<Layer>> receiversOnStage(const std::vector<Layer*>& layers, bool (Layer::*enabled)() const)
{
    // A separate list lets handlers join or leave the dispatcher during delivery; a layer that
    // joins then waits for the next event.
    std::vector<RefPtr<Layer>> receivers;
    for (Layer* layer : layers)
        if (layer->isRunning() && (layer->*enabled)())
            receivers.emplace_back(layer);
    return receivers;
}

} // namespace engine::detail
