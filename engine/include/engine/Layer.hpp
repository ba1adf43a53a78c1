// Full-screen nodes: the scene at the root of the tree, layers that take
// touches, keys and the back key, and colour layers.
#pragma once

#include "engine/KeyboardDispatcher.hpp"
#include "engine/Node.hpp"
#include "engine/TouchDispatcher.hpp"

namespace engine {

// The root of a tree the director runs. Its origin sits at its position and
// its size is the window's. Its children are the screens; each one that
// comes or goes is a debug line in the log.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
    const char* className() const override { return "Scene"; }

    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;
    void removeChild(Node* child, bool cleanup = true) override;
};

// A screen or part of one. Its origin sits at its position (the anchor
// only centres scaling and rotation), and its size is the window's. It can
// be registered as a touch receiver (by default it claims nothing) and can
// take the back key and the keyboard.
class Layer : public Node, public TouchDelegate {
public:
    static Layer* create() { return make<Layer>(); }
    Layer();
    ~Layer() override;
    const char* className() const override { return "Layer"; }

    Ref* touchOwner() override { return this; }

    // While enabled and on stage, the layer receives the back key.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }
    virtual void keyBackClicked() {}

    // While enabled and on stage, the layer receives key presses and
    // releases and the gamepad's button presses (KeyboardDispatcher).
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }
    virtual void onKeyPressed(KeyCode /*key*/) {}
    virtual void onKeyReleased(KeyCode /*key*/) {}
    virtual void onPadPressed(PadButton /*button*/) {}

private:
    bool m_keypadEnabled = false;
    bool m_keyboardEnabled = false;
};

// A layer filled with one colour. The colour's alpha and the node's
// opacity multiply.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color, float width, float height);
    // As large as the window.
    static LayerColor* create(Color4B color);
    LayerColor(Color4B color, float width, float height);
    const char* className() const override { return "LayerColor"; }

    void setColor(Color4B color) { m_color = color; }
    Color4B getColor() const { return m_color; }
    void draw(RenderContext& context, const Affine& toWorld) override;

private:
    Color4B m_color;
};

} // namespace engine
