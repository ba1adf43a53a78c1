// A menu of an overlay that lies over a battle: it takes touches only while
// CurrentTag says that its overlay owns the input. Under an upgrade screen
// its buttons are out of sight, and a menu that still claimed the touches
// landing on them would keep them from the screen on top.
#pragma once

#include "engine/Menu.hpp"

#include <cstdint>

class TagGatedMenu : public engine::Menu {
public:
    // owner: the CurrentTag value of the overlay that holds the menu.
    static TagGatedMenu* create(std::int32_t owner);
    explicit TagGatedMenu(std::int32_t owner) : m_owner(owner) {}
    const char* className() const override { return "TagGatedMenu"; }

    bool onTouchBegan(engine::Touch& touch) override;

private:
    std::int32_t m_owner;
};
