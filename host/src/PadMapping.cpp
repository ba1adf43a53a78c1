#include "host/PadMapping.hpp"

#include "host/GameHost.hpp"

#include "engine/Director.hpp"

namespace host {

std::optional<engine::KeyCode> keyOfPadButton(engine::PadButton button)
{
    using engine::KeyCode;
    using engine::PadButton;
    switch (button) {
    case PadButton::A: return KeyCode::Space;
    case PadButton::B: return KeyCode::T;
    case PadButton::Start: return KeyCode::P;
    default: break;
    }
    return std::nullopt;
}

void padButtonChanged(engine::PadButton button, bool down, GameHost& host, std::int64_t nowMs)
{
    engine::Director& director = engine::Director::instance();
    engine::Gamepad& pad = director.gamepad();
    if (!(down ? pad.press(button) : pad.release(button)))
        return;
    if (button == engine::PadButton::Back) {
        if (down)
            host.pressBack(nowMs);
        return;
    }
    // A key also held on the keyboard is let go with the button; the keys
    // a button stands for act on their press only, so nothing is lost.
    const auto key = keyOfPadButton(button);
    if (!key)
        return;
    if (down)
        director.keyboardDispatcher().keyPressed(*key);
    else
        director.keyboardDispatcher().keyReleased(*key);
}

} // namespace host
