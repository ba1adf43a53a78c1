/*
 * Implements menus: a Menu takes touches, finds the item under the finger and keeps it in
 * m_pressed, and the items change their look and fire a callback. A touch runs from onTouchBegan
 * through onTouchMoved to onTouchEnded, which activates the item still under the finger, or to
 * onTouchCancelled, which activates nothing. Sprite items show one of up to three pictures, and
 * toggles show one of several items and step to the next when activated.
 */
#include "engine/Menu.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "engine/Sprite.hpp"

namespace engine {

// --- items ---

MenuItem::MenuItem()
{
    m_anchor = Vec2(0.5f, 0.5f);
}

void MenuItem::activate()
{
    if (m_enabled && m_callback)
        m_callback(this);
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, MenuCallback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled, MenuCallback callback)
{
    auto* item = make<MenuItemSprite>();
    item->setImages(normal, selected, disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemSprite::setImages(Sprite* normal, Sprite* selected, Sprite* disabled)
{
    // The pictures fill the item's box; one sprite may be given for several
    // looks, and is then added once.
    Sprite* images[] = {normal, selected, disabled};
    for (int i = 0; i < 3; ++i) {
        Sprite* image = images[i];
        if (!image || (i >= 1 && image == normal) || (i == 2 && image == selected))
            continue;
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(0, 0);
        addChild(image);
    }
    m_normal = normal;
    // A shared sprite is kept in one field only; otherwise updateLook could show it through one
    // field and hide it again through the other.
    m_selectedImage = selected && selected != normal ? selected : nullptr;
    m_disabled = disabled && disabled != normal && disabled != selected ? disabled : nullptr;
    if (m_normal)
        setContentSize(m_normal->getContentSize());
    updateLook();
}

void MenuItemSprite::updateLook()
{
    // A look without its own picture falls back to the normal one, so an item with a normal sprite
    // never vanishes on a state change.
    const bool showDisabled = !isEnabled() && m_disabled;
    const bool showSelected = isEnabled() && isSelected() && m_selectedImage;
    if (m_normal)
        m_normal->setVisible(!showDisabled && !showSelected);
    if (m_selectedImage)
        m_selectedImage->setVisible(showSelected);
    if (m_disabled)
        m_disabled->setVisible(showDisabled);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateLook();
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     MenuCallback callback)
{
    auto* item = make<MenuItemImage>();
    Sprite* normal = Sprite::create(normalFile);
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    item->setImages(normal, selected, nullptr);
    item->setCallback(std::move(callback));
    return item;
}

MenuItemToggle* MenuItemToggle::create(MenuCallback callback, std::initializer_list<MenuItem*> items)
{
    auto* toggle = make<MenuItemToggle>();
    for (MenuItem* item : items) {
        if (!item)
            continue;
        // Only the chosen item is a child of the toggle, so the toggle holds its own reference to
        // each one, given back in the destructor.
        item->retain();
        toggle->m_items.push_back(item);
    }
    toggle->setCallback(std::move(callback));
    // Starts one past the end, so that selecting index 0 counts as a change and is not turned
    // away. With three items m_index goes from 3 to 0; with none, the call returns at once.
    toggle->m_index = toggle->m_items.size();
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : m_items)
        item->release();
}

void MenuItemToggle::setSelectedIndex(std::size_t index)
{
    if (index >= m_items.size() || index == m_index)
        return;
    // Taken out without cleanup, since the item may be shown again later.
    if (MenuItem* shown = m_index < m_items.size() ? m_items[m_index] : nullptr)
        removeChild(shown, false);
    m_index = index;
    MenuItem* item = m_items[m_index];
    addChild(item);
    const Size size = item->getContentSize();
    setContentSize(size);
    // Puts the item's lower left corner at the toggle's origin: an 80 by 40 item anchored at its
    // middle goes to (40, 20).
    item->setPosition(size.width * item->getAnchorPoint().x, size.height * item->getAnchorPoint().y);
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem())
        item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem())
        item->unselected();
}

void MenuItemToggle::activate()
{
    if (!isEnabled() || m_items.empty())
        return;
    // Steps before the callback runs, so the callback already sees the new choice. The index
    // wraps: with three items, 2 is followed by 0.
    setSelectedIndex((m_index + 1) % m_items.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    // Hidden items are told as well, so they are in the right state when their turn comes.
    for (MenuItem* item : m_items)
        item->setEnabled(enabled);
}

// --- menu ---

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = make<Menu>();
    for (MenuItem* item : items)
        if (item)
            menu->addChild(item);
    return menu;
}

void Menu::onEnter()
{
    Layer::onEnter();
    Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void Menu::onExit()
{
    Director::instance().touchDispatcher().removeDelegate(this);
    // Leaving the stage in the middle of a touch drops the press without activating the item.
    if (m_pressed) {
        m_pressed->unselected();
        m_pressed = nullptr;
    }
    Layer::onExit();
}

bool Menu::isShown() const
{
    if (!isRunning())
        return false;
    // One hidden ancestor is enough to hide the menu, so the whole chain of parents is checked.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch& touch) const
{
    const Vec2 local = convertToNodeSpace(touch.getLocation());
    const auto& children = getChildren();
    // Goes from the last child to the first, so where boxes overlap the later child gets the
    // touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->boundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch& touch)
{
    // While an item is pressed, a second touch is refused.
    if (!m_enabled || m_pressed || !isShown())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    m_pressed = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch& touch)
{
    MenuItem* item = itemForTouch(touch);
    // Nothing changes while the finger stays on the same item. Sliding off unselects it and leaves
    // m_pressed null; sliding onto an item, even another one, selects that.
    if (item == m_pressed.get())
        return;
    if (m_pressed)
        m_pressed->unselected();
    m_pressed = item;
    if (item)
        item->selected();
}

void Menu::onTouchEnded(Touch& touch)
{
    // Brings m_pressed up to date with the final position, so lifting the finger outside every
    // item activates nothing.
    onTouchMoved(touch);
    // The local reference keeps the item alive through its own callback, which may remove it.
    // m_pressed is cleared first, so the menu is ready for a new touch by then.
    RefPtr<MenuItem> item = m_pressed;
    m_pressed = nullptr;
    if (!item)
        return;
    // Must come before activate: a toggle passes this call to the item it shows now, and activate
    // switches to the next.
    item->unselected();
    // An item taken out of the menu while pressed no longer fires.
    if (item->getParent() == this)
        item->activate();
}

void Menu::onTouchCancelled(Touch& /*touch*/)
{
    if (m_pressed)
        m_pressed->unselected();
    m_pressed = nullptr;
}

} // namespace engine
