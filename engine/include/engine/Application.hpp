// The application base the game derives from: the engine calls it when the
// application has launched, goes to the background and comes back.
#pragma once

namespace engine {

class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one application object, or null before it is made.
    static Application* instance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: calls applicationDidFinishLaunching and
    // returns its result. Frames are then driven by the host.
    bool run();
};

} // namespace engine
