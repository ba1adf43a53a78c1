#include "engine/Director.hpp"

#include "engine/ActionManager.hpp"
#include "engine/Animation.hpp"
#include "engine/AudioEngine.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Gamepad.hpp"
#include "engine/Host.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Layer.hpp"
#include "engine/Log.hpp"
#include "engine/NotificationCenter.hpp"
#include "engine/RenderDevice.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Settings.hpp"
#include "engine/SpriteFrame.hpp"
#include "engine/Texture.hpp"
#include "engine/TouchDispatcher.hpp"

namespace engine {

namespace {

// The one director of the process. It stays reachable while it tears its
// scene and caches down, so that the destructors that triggers can still
// reach the services.
Director* g_director = nullptr;

} // namespace

// --- view ---

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy /*policy*/)
{
    // Exact fit is the only policy: the design surface is stretched over the
    // whole frame, each axis on its own.
    m_designSize = Size(width, height);
}

float View::getScaleX() const
{
    return m_designSize.width > 0 ? m_frameSize.width / m_designSize.width : 1.0f;
}

float View::getScaleY() const
{
    return m_designSize.height > 0 ? m_frameSize.height / m_designSize.height : 1.0f;
}

Vec2 View::frameToDesign(Vec2 pixel) const
{
    const float sx = getScaleX();
    const float sy = getScaleY();
    if (sx <= 0 || sy <= 0)
        return pixel;
    return Vec2(pixel.x / sx, m_designSize.height - pixel.y / sy);
}

// --- director ---

Director& Director::instance()
{
    if (!g_director)
        g_director = new Director();
    return *g_director;
}

Director* Director::current()
{
    return g_director;
}

void Director::destroyInstance()
{
    Director* director = g_director;
    delete director;
    g_director = nullptr;
}

Director::Director()
    : m_pool(std::make_unique<AutoreleasePool>()),
      m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_touchDispatcher(std::make_unique<TouchDispatcher>()),
      m_keypadDispatcher(std::make_unique<KeypadDispatcher>()),
      m_keyboardDispatcher(std::make_unique<KeyboardDispatcher>()),
      m_gamepad(std::make_unique<Gamepad>()),
      m_textureCache(std::make_unique<TextureCache>()),
      m_spriteFrameCache(std::make_unique<SpriteFrameCache>()),
      m_animationCache(std::make_unique<AnimationCache>()),
      m_notificationCenter(std::make_unique<NotificationCenter>()),
      m_settings(std::make_unique<Settings>()),
      m_fileUtils(std::make_unique<FileUtils>()),
      m_audio(std::make_unique<AudioEngine>())
{}

Director::~Director()
{
    // Everything dies while every service it may call into still exists and
    // the director is still reachable: first the scene's nodes, then what the
    // action manager and the scheduler hold (an action or a callback may hold
    // the last reference to a node off stage, whose destructor comes back
    // into both), then the listeners and the caches' frames, animations and
    // textures. Only empty services are destroyed.
    if (Scene* scene = m_runningScene) {
        m_runningScene = nullptr;
        if (scene->isRunning())
            scene->onExit();
        scene->cleanup();
        scene->release();
    }
    m_touchDispatcher->removeAllDelegates();
    m_pool->drain();
    m_actionManager->clear();
    m_scheduler->clear();
    m_touchDispatcher->removeAllDelegates();
    m_animationCache->removeAll();
    m_spriteFrameCache->removeAllSpriteFrames();
    m_textureCache->removeAllTextures();
    while (m_pool->size() > 0)
        m_pool->drain();
    if (g_director == this)
        g_director = nullptr;
    m_notificationCenter.reset();
    m_actionManager.reset();
    m_scheduler.reset();
    m_touchDispatcher.reset();
    m_keypadDispatcher.reset();
    m_keyboardDispatcher.reset();
    m_gamepad.reset();
    m_animationCache.reset();
    m_spriteFrameCache.reset();
    m_textureCache.reset();
    m_audio.reset();
    m_settings.reset();
    m_fileUtils.reset();
    m_pool.reset();
}

Clock& Director::clock() const
{
    return m_clock ? *m_clock : const_cast<SystemClock&>(m_systemClock);
}

Size Director::getWinSize() const
{
    return m_view ? m_view->getDesignResolutionSize() : Size();
}

void Director::setDefaultValues()
{
    // The engine keeps no drawing state of its own beyond the projection and
    // the textures: the device is handed everything it needs with each
    // frame, so there is nothing to restore here.
}

void Director::startAnimation()
{
    m_animating = true;
}

void Director::stopAnimation()
{
    m_animating = false;
}

void Director::tick()
{
    ++m_totalFrames;
    if (!m_animating)
        return;
    const float dt = float(m_animationInterval);
    m_actionManager->update(dt);
    m_scheduler->update(dt);
    m_pool->drain();
}

void Director::drawScene()
{
    if (!m_renderDevice)
        return;
    m_renderDevice->beginFrame();
    if (m_runningScene) {
        RenderContext context(*m_renderDevice);
        RefPtr<Scene> scene(m_runningScene);
        scene->visit(context, Affine::identity());
    }
    m_renderDevice->endFrame();
}

void Director::runWithScene(Scene* scene)
{
    if (m_runningScene) {
        log(LogLevel::Warning, "Director", "runWithScene while a scene runs; replacing it");
        replaceScene(scene);
        return;
    }
    if (!scene) {
        log(LogLevel::Error, "Director", "runWithScene: no scene");
        return;
    }
    log(LogLevel::Debug, "Director", "running a new %s", scene->className());
    scene->retain();
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log(LogLevel::Error, "Director", "replaceScene: no scene");
        return;
    }
    if (scene == m_runningScene)
        return;
    Scene* old = m_runningScene;
    m_runningScene = nullptr;
    if (old) {
        old->onExit();
        old->cleanup();
        // Freed when the frame ends: the caller may be a node of the old
        // scene, still running its own code.
        old->autorelease();
    }
    runWithScene(scene);
}

void Director::end()
{
    m_ended = true;
}

void Director::requestExitConfirmation()
{
    if (m_host)
        m_host->requestExitConfirmation();
    else
        log(LogLevel::Info, "Director", "exit question asked without a host; ignored");
}

void Director::reloadGraphics()
{
    // Labels' textures are live textures too, so they are rendered anew here.
    m_textureCache->reloadAllTextures();
}

} // namespace engine
