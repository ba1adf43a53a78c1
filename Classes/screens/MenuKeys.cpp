/*
 * Maps keys and pad buttons onto one set of menu commands through two overloads, so that callers
 * need not care which device was used. Both are plain lookups without state.
 */
#include "screens/MenuKeys.hpp"

MenuCommand menuCommandOf(engine::KeyCode key)
{
    using engine::KeyCode;
    switch (key) {
    case KeyCode::Up: return MenuCommand::Up;
    case KeyCode::Down: return MenuCommand::Down;
    case KeyCode::Left: return MenuCommand::Left;
    case KeyCode::Right: return MenuCommand::Right;
    case KeyCode::Return:
    case KeyCode::Space: return MenuCommand::Press;
    case KeyCode::Escape:
    case KeyCode::Backspace: return MenuCommand::Back;
    case KeyCode::P: return MenuCommand::Pause;
    case KeyCode::F1: return MenuCommand::KeyCard;
    // Keys without a case give None, which KeyedLayer::answer drops before it reaches a screen.
    default: return MenuCommand::None;
    }
}

MenuCommand menuCommandOf(engine::PadButton button)
{
    using engine::PadButton;
    switch (button) {
    case PadButton::Up: return MenuCommand::Up;
    case PadButton::Down: return MenuCommand::Down;
    case PadButton::Left: return MenuCommand::Left;
    case PadButton::Right: return MenuCommand::Right;
    case PadButton::A: return MenuCommand::Press;
    case PadButton::B: return MenuCommand::Back;
    case PadButton::Start: return MenuCommand::Pause;
    case PadButton::Y: return MenuCommand::KeyCard;
    // X and Back have no case and end here, so they ask nothing of a screen.
    default: return MenuCommand::None;
    }
}
