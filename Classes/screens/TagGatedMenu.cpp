/*
 * Refuses a touch at its start unless CurrentTag equals the owner given to create.
 */
#include "screens/TagGatedMenu.hpp"

#include "app/Globals.hpp"

TagGatedMenu* TagGatedMenu::create(std::int32_t owner)
{
    return engine::make<TagGatedMenu>(owner);
}

bool TagGatedMenu::onTouchBegan(engine::Touch& touch)
{
    return CurrentTag == m_owner && engine::Menu::onTouchBegan(touch);
}
