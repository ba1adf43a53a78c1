// The director runs the frame loop and owns every engine service: the
// running scene, the scheduler and action manager, input dispatch, the
// caches, the settings store, file services and audio. There is one per
// process; hosts attach their platform pieces to it before launch.
#pragma once

#include "engine/Clock.hpp"
#include "engine/Geometry.hpp"

#include <cstdint>
#include <memory>

namespace engine {

class ActionManager;
class AnimationCache;
class AudioEngine;
class AutoreleasePool;
class Clock;
class FileUtils;
class Gamepad;
class Host;
class KeyboardDispatcher;
class KeypadDispatcher;
class NotificationCenter;
class RenderDevice;
class Scene;
class Scheduler;
class Settings;
class SpriteFrameCache;
class TextureCache;
class TouchDispatcher;

enum class ResolutionPolicy { ExactFit };
enum class Projection { TwoD };

// The drawing surface as the platform reports it: its size in pixels and the
// design resolution stretched onto it.
class View {
public:
    void setFrameSize(Size size) { m_frameSize = size; }
    Size getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return m_designSize; }
    // Pixels per design point along each axis (exact fit: stretched apart).
    float getScaleX() const;
    float getScaleY() const;
    // Host pixels (origin top left) to design points.
    Vec2 frameToDesign(Vec2 pixel) const;

private:
    Size m_frameSize;
    Size m_designSize;
};

class Director {
public:
    // How long a frame is until the application sets its own length: the
    // one place that says it. Hosts step their clocks by
    // getAnimationInterval(), so they follow whatever the application set.
    static constexpr int kDefaultFramesPerSecond = 60;
    static constexpr double kDefaultAnimationInterval = 1.0 / kDefaultFramesPerSecond;

    // Made on first use; lives until the process ends or destroyInstance().
    static Director& instance();
    // The director if one exists, without making one (for destructors that
    // may run after the director is gone).
    static Director* current();
    // Tears down every scene, cache and service (tests and the end of a run).
    static void destroyInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;
    ~Director();

    // --- platform pieces, owned by the host, attached before launch ---
    void setRenderDevice(RenderDevice* device) { m_renderDevice = device; }
    RenderDevice* renderDevice() const { return m_renderDevice; }
    void setClock(Clock* clock) { m_clock = clock; }
    Clock& clock() const;
    void setHost(Host* host) { m_host = host; }

    // --- surface and configuration ---
    View& sharedView() { return m_sharedView; }
    // Null until the application attaches the shared view at launch.
    View* getOpenGLView() const { return m_view; }
    void setOpenGLView(View* view) { m_view = view; }
    // The design size once a view is attached.
    Size getWinSize() const;
    // The frame step in seconds: what every tick advances actions and timers by.
    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // The application's launch asks for these; the engine draws only in 2D
    // and shows no statistics, so there is nothing to set or keep.
    void setProjection(Projection /*projection*/) {}
    void setDisplayStats(bool /*display*/) {}
    // Restores drawing defaults after the surface was made again.
    void setDefaultValues();

    // --- the frame loop ---
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_animating; }
    // One frame of the fixed step. Always counts the frame; when animating
    // it runs the actions, then the per-frame callbacks, then the timers,
    // then drains the autorelease pool. Drawing is separate so a headless
    // host can skip it.
    void tick();
    // Draws the running scene on the render device (if any).
    void drawScene();
    // Frames since launch, counted while stopped too.
    std::uint64_t getTotalFrames() const { return m_totalFrames; }

    // --- scenes and the end of the application ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    // Ends the application: the host stops its loop once it sees this.
    void end();
    bool hasEnded() const { return m_ended; }

    // Asks the host for its exit question (counted by hosts that report it).
    void requestExitConfirmation();
    // The surface was made again: every texture is loaded anew; no node is
    // rebuilt.
    void reloadGraphics();

    // --- services ---
    Scheduler& scheduler() { return *m_scheduler; }
    ActionManager& actionManager() { return *m_actionManager; }
    TouchDispatcher& touchDispatcher() { return *m_touchDispatcher; }
    KeypadDispatcher& keypadDispatcher() { return *m_keypadDispatcher; }
    KeyboardDispatcher& keyboardDispatcher() { return *m_keyboardDispatcher; }
    Gamepad& gamepad() { return *m_gamepad; }
    TextureCache& textureCache() { return *m_textureCache; }
    SpriteFrameCache& spriteFrameCache() { return *m_spriteFrameCache; }
    AnimationCache& animationCache() { return *m_animationCache; }
    NotificationCenter& notificationCenter() { return *m_notificationCenter; }
    Settings& settings() { return *m_settings; }
    FileUtils& fileUtils() { return *m_fileUtils; }
    AudioEngine& audio() { return *m_audio; }
    AutoreleasePool& autoreleasePool() { return *m_pool; }

private:
    Director();

    RenderDevice* m_renderDevice = nullptr;
    Clock* m_clock = nullptr;
    // Used until a host attaches its own clock.
    SystemClock m_systemClock;
    Host* m_host = nullptr;
    View m_sharedView;
    View* m_view = nullptr;
    double m_animationInterval = kDefaultAnimationInterval;
    bool m_animating = true;
    bool m_ended = false;
    std::uint64_t m_totalFrames = 0;
    Scene* m_runningScene = nullptr;

    std::unique_ptr<AutoreleasePool> m_pool;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<TouchDispatcher> m_touchDispatcher;
    std::unique_ptr<KeypadDispatcher> m_keypadDispatcher;
    std::unique_ptr<KeyboardDispatcher> m_keyboardDispatcher;
    std::unique_ptr<Gamepad> m_gamepad;
    std::unique_ptr<TextureCache> m_textureCache;
    std::unique_ptr<SpriteFrameCache> m_spriteFrameCache;
    std::unique_ptr<AnimationCache> m_animationCache;
    std::unique_ptr<NotificationCenter> m_notificationCenter;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<FileUtils> m_fileUtils;
    std::unique_ptr<AudioEngine> m_audio;
};

} // namespace engine
