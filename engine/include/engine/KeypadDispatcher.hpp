// The back key: handed to every layer that is on stage with its back key
// enabled, in the order they enabled it.
#pragma once

#include <vector>

namespace engine {

class Layer;

// Owned by the director.
class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Called by the host when the back key is pressed. The receivers are
    // the ones enabled and on stage as delivery starts: layers enabled or
    // disabled by a receiver take part from the next press on.
    void dispatchBack();

    // Kept up to date by Layer::setKeypadEnabled and the layer's lifetime.
    void add(Layer* layer);
    void remove(Layer* layer);
    const std::vector<Layer*>& layers() const { return m_layers; }

private:
    // Not counted: a layer leaves the list when disabled or destroyed.
    std::vector<Layer*> m_layers;
};

} // namespace engine
