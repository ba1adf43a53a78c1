// The host application around the engine (a phone activity, a desktop
// window, the headless runner), as far as the engine calls on it.
#pragma once

namespace engine {

class Host {
public:
    virtual ~Host() = default;
    // Shows the exit question; when the player confirms, the host ends the
    // application through the director.
    virtual void requestExitConfirmation() = 0;
};

} // namespace engine
