// Buttons: a menu is a layer of menu items that takes touches before the
// other layers and fires an item when a touch that began on it ends on it.
#pragma once

#include "engine/Layer.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Sprite;

using MenuCallback = std::function<void(Ref* sender)>;

// A button of a menu; its anchor is its middle.
class MenuItem : public Node {
public:
    MenuItem();
    const char* className() const override { return "MenuItem"; }

    void setCallback(MenuCallback callback) { m_callback = std::move(callback); }
    // A disabled item is passed over by touches.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    // Pressed and released looks, and the press itself (calls the callback).
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    virtual void activate();

private:
    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

// An item drawn by a sprite, with another sprite while pressed (and
// optionally one while disabled). One sprite may serve both looks.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, MenuCallback callback = {});
    static MenuItemSprite* create(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback);
    const char* className() const override { return "MenuItemSprite"; }

    Sprite* getNormalImage() const { return m_normal; }
    Sprite* getSelectedImage() const { return m_selectedImage; }
    Sprite* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void setImages(Sprite* normal, Sprite* selected, Sprite* disabled);

private:
    void updateLook();

    Sprite* m_normal = nullptr;
    Sprite* m_selectedImage = nullptr;
    Sprite* m_disabled = nullptr;
};

// An item made from picture files (normal, pressed).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 MenuCallback callback = {});
    const char* className() const override { return "MenuItemImage"; }
};

// An item that cycles through a list of items: each press shows the next
// one (wrapping) and then calls the callback. With a single item it is a
// one-state toggle whose picture the callback changes.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(MenuCallback callback, std::initializer_list<MenuItem*> items);
    ~MenuItemToggle() override;
    const char* className() const override { return "MenuItemToggle"; }

    void setSelectedIndex(std::size_t index);
    std::size_t getSelectedIndex() const { return m_index; }
    MenuItem* getSelectedItem() const { return m_items.empty() ? nullptr : m_items[m_index]; }

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<MenuItem*> m_items;
    std::size_t m_index = 0;
};

// Holds menu items. Its position is (0, 0) and its size the window's, so
// item positions are layer coordinates. On stage it is a swallowing touch
// receiver at priority -128; it claims a touch only when the touch lands on
// an enabled, visible item.
class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;

    static Menu* create() { return make<Menu>(); }
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest)
    {
        return create({first, rest...});
    }
    const char* className() const override { return "Menu"; }

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    // The enabled, visible item under the touch; the top-most one wins.
    MenuItem* itemForTouch(const Touch& touch) const;
    bool isShown() const;

    RefPtr<MenuItem> m_pressed;
    bool m_enabled = true;
};

} // namespace engine
