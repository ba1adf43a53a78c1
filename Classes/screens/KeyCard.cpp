/*
 * Lays a modal card over the running scene and takes it down again. show climbs from the given
 * node to the root and adds the card there under kTag; isUpOver looks for that tag, which is how
 * the layers underneath know to stay quiet. Keys, pad buttons and touches all end in hide, which
 * works in two steps: out of sight and deaf at once, detached by a timer later.
 */
#include "screens/KeyCard.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "screens/MenuKeys.hpp"

#include "engine/Director.hpp"
#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"
#include "engine/TouchDispatcher.hpp"

namespace {

constexpr const char* kRemovalTimer = "keyCardGone";
// Ahead of every menu, so that no button under the card takes a touch.
constexpr int kTouchPriority = engine::Menu::kTouchPriority - 1;

engine::Node* sceneOf(engine::Node* node)
{
    while (node->getParent())
        node = node->getParent();
    return node;
}

bool takesCardAway(MenuCommand command)
{
    return command == MenuCommand::KeyCard || command == MenuCommand::Back;
}

} // namespace

void KeyCard::show(engine::Node* node)
{
    if (isUpOver(node))
        return;
    sceneOf(node)->addChild(engine::make<KeyCard>(), kZOrder, kTag);
}

bool KeyCard::isUpOver(engine::Node* node)
{
    return sceneOf(node)->getChildByTag(kTag) != nullptr;
}

KeyCard::KeyCard()
{
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 150}), 0);
    auto* card = engine::Sprite::create(catalogue::kKeyCard.file);
    card->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    addChild(card, 1);
    setKeyboardEnabled(true);
    engine::Director::instance().touchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

void KeyCard::onKeyPressed(engine::KeyCode key)
{
    if (takesCardAway(menuCommandOf(key)))
        hide();
}

void KeyCard::onPadPressed(engine::PadButton button)
{
    if (takesCardAway(menuCommandOf(button)))
        hide();
}

bool KeyCard::onTouchBegan(engine::Touch&)
{
    // Claiming the touch is what brings onTouchEnded here, so the card goes on release, not on
    // contact.
    return true;
}

void KeyCard::onTouchEnded(engine::Touch&)
{
    hide();
}

void KeyCard::hide()
{
    setVisible(false);
    setKeyboardEnabled(false);
    engine::Director::instance().touchDispatcher().removeDelegate(this);
    // Until this timer fires the child keeps its tag, so isUpOver still answers true.
    scheduleOnce(
        kRemovalTimer, [this](float) { removeFromParent(true); }, 0);
}
