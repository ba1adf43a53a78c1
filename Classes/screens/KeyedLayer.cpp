/*
 * Sends keys and pad buttons alike through answer, which drops them while the key card is up,
 * opens the card on its own command and hands the rest to onMenuCommand.
 */
#include "screens/KeyedLayer.hpp"

#include "screens/KeyCard.hpp"

void KeyedLayer::onKeyPressed(engine::KeyCode key)
{
    answer(menuCommandOf(key));
}

void KeyedLayer::onPadPressed(engine::PadButton button)
{
    answer(menuCommandOf(button));
}

void KeyedLayer::setKeysEnabled(bool enabled)
{
    setKeypadEnabled(enabled);
    setKeyboardEnabled(enabled);
}

void KeyedLayer::openKeyCard()
{
    KeyCard::show(this);
}

void KeyedLayer::answer(MenuCommand command)
{
    if (command == MenuCommand::None || KeyCard::isUpOver(this))
        return;
    if (command == MenuCommand::KeyCard)
        openKeyCard();
    else
        onMenuCommand(command);
}
