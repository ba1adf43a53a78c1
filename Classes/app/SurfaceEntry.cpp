#include "app/SurfaceEntry.hpp"

#include "app/GameApp.hpp"

#include "engine/Director.hpp"
#include "engine/NotificationCenter.hpp"

void onSurfaceCreated(int width, int height)
{
    auto& director = engine::Director::instance();
    if (!director.getOpenGLView()) {
        director.sharedView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        // The application object registers itself as the one application;
        // the host deletes it at the end of the process.
        new GameApp();
        engine::Application::instance()->run();
        return;
    }
    // The surface was lost and made again: only what lived on it is
    // rebuilt; the game state and the running scene stay as they are.
    director.reloadGraphics();
    director.notificationCenter().postNotification(kEventComeToForeground);
    director.setDefaultValues();
}
