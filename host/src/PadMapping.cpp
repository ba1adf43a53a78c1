#include "host/PadMapping.hpp"

#include "host/GameHost.hpp"

#include "screens/MenuKeys.hpp"

#include "engine/Director.hpp"

namespace host {

void padButtonChanged(engine::PadButton button, bool down, GameHost& host, std::int64_t nowMs)
{
    engine::Director& director = engine::Director::instance();
    engine::Gamepad& pad = director.gamepad();
    if (!(down ? pad.press(button) : pad.release(button)) || !down)
        return;
    if (button == engine::PadButton::Back) {
        host.pressBack(nowMs);
        return;
    }
    // The button that goes back on the screens also answers the exit
    // question when no dialog could.
    if (menuCommandOf(button) == MenuCommand::Back && host.consumeBackPress(nowMs))
        return;
    director.keyboardDispatcher().padButtonPressed(button);
}

} // namespace host
