// Keys of a physical keyboard: the codes the engine knows, and the
// dispatcher that hands presses and releases to the layers that asked for
// them and remembers which keys are held. A gamepad's button presses go to
// the same layers. The back key has its own path (KeypadDispatcher), as on
// a phone.
#pragma once

#include "engine/Gamepad.hpp"

#include <bitset>
#include <cstddef>
#include <vector>

namespace engine {

class Layer;

// Return also stands for the keypad's Enter.
// clang-format off
enum class KeyCode {
    Left, Right, Up, Down, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Escape, Return, Backspace, F1, F11,
};
// clang-format on
constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::F11) + 1;

// Owned by the director. Receivers are layers on stage with their keyboard
// enabled, in the order they enabled it; a layer enabled or disabled by a
// receiver takes part from the next key on.
class KeyboardDispatcher {
public:
    KeyboardDispatcher() = default;
    KeyboardDispatcher(const KeyboardDispatcher&) = delete;
    KeyboardDispatcher& operator=(const KeyboardDispatcher&) = delete;

    // Called by the host. A press of a key that is already down (the
    // keyboard's own repeat) and a release of a key that is up are ignored,
    // so every press is followed by exactly one release.
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Releases every held key, as when the window loses the keyboard.
    void releaseAll();
    // Held keys are known whoever receives them, so a layer that was off
    // stage when a key came up does not see it held for ever.
    bool isKeyDown(KeyCode key) const { return m_down.test(index(key)); }

    // Called by the host when a pad button goes down; the layers that take
    // the keys take it. Only presses are handed on: what is held is the
    // Gamepad's to tell.
    void padButtonPressed(PadButton button);

    // Kept up to date by Layer::setKeyboardEnabled and the layer's lifetime.
    void add(Layer* layer);
    void remove(Layer* layer);
    const std::vector<Layer*>& layers() const { return m_layers; }

private:
    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    void deliver(KeyCode key, bool pressed);

    // Not counted: a layer leaves the list when disabled or destroyed.
    std::vector<Layer*> m_layers;
    std::bitset<kKeyCodeCount> m_down;
};

} // namespace engine
