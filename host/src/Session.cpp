#include "host/Session.hpp"

#include "host/BattleOnStage.hpp"
#include "host/GameHost.hpp"

#include "app/Catalogue.hpp"
#include "app/GameApp.hpp"
#include "app/Globals.hpp"
#include "app/SurfaceEntry.hpp"
#include "battle/GameScene.hpp"
#include "data/APPData.hpp"
#include "screens/LoadingScene.hpp"
#include "screens/ReadyScene.hpp"

#include "engine/Application.hpp"
#include "engine/AudioDevice.hpp"
#include "engine/AudioEngine.hpp"
#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"

#include <cstdlib>

namespace host {

void stepHeadless(engine::VirtualClock& clock, engine::AudioDevice& audio)
{
    auto& director = engine::Director::instance();
    const double step = director.getAnimationInterval();
    clock.advance(step);
    director.tick();
    audio.advance(step);
}

Session::Session(GameHost& host, const SessionSetup& setup) : m_host(host)
{
    auto& director = engine::Director::instance();
    auto& files = director.fileUtils();
    files.setAssetsRoot(setup.assetsFolder);
    files.setWritablePath(setup.dataFolder);
    files.setSavingAllowed(setup.saves);
    auto& settings = director.settings();
    // Known keys first, so that a stray key in an old file is dropped on read.
    settings.setKnownKeys(GameApp::savedKeys());
    const std::string settingsFile = files.getWritablePath() + kSettingsFile;
    if (setup.saves)
        settings.open(settingsFile);
    else
        settings.openReadOnly(settingsFile);
    director.setRenderDevice(setup.renderDevice);
    director.audio().setDevice(setup.audioDevice);
    director.audio().setCallLogEnabled(setup.logAudioCalls);
    director.setClock(setup.clock);
    director.setHost(&m_host);
    srand48(setup.seed);
}

Session::~Session()
{
    // The application's destructor shuts the audio engine down, so it goes
    // while the director still exists; the director then releases every
    // scene, cache and service. The battle's arrays and the data store
    // would otherwise outlive the engine they hold objects of.
    delete engine::Application::instance();
    resetGameState();
    APPData::purge();
    engine::Director::destroyInstance();
}

void Session::launch(int width, int height)
{
    m_width = width;
    m_height = height;
    onSurfaceCreated(width, height);
}

void Session::recreateSurface()
{
    onSurfaceCreated(m_width, m_height);
}

void Session::openLevel(int level)
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    const std::vector<engine::Node*> screens = scene->getChildren();
    for (engine::Node* screen : screens)
        if (auto* title = dynamic_cast<ReadyScene*>(screen))
            title->removeSelf();
    // The main menu loads the player's bullets on the way to every battle.
    loadPlayerBulletSheet();
    CurrentLevel = level;
    LoadingScene::slideIn(scene);
}

void Session::enterBackground()
{
    auto* application = engine::Application::instance();
    if (m_host.isBackground() || !application)
        return;
    m_host.setBackground(true);
    application->applicationDidEnterBackground();
}

void Session::enterForeground()
{
    auto* application = engine::Application::instance();
    if (!m_host.isBackground() || !application)
        return;
    m_host.setBackground(false);
    application->applicationWillEnterForeground();
}

void Session::pauseBattle()
{
    if (GameScene* battle = battleOnStage())
        battle->pauseIfPlaying();
}

bool Session::finishIfEnded(std::int64_t nowMs)
{
    m_host.answerPending(nowMs);
    if (!engine::Director::instance().hasEnded())
        return false;
    enterBackground();
    return true;
}

} // namespace host
