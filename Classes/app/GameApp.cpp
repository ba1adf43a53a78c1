#include "app/GameApp.hpp"

#include "app/Globals.hpp"
#include "app/SavedValues.hpp"
#include "data/APPData.hpp"
#include "data/FileParse.hpp"
#include "screens/ReadyScene.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"

#include <utility>
#include <vector>

namespace {

engine::Settings& store()
{
    return engine::Director::instance().settings();
}

} // namespace

GameApp::~GameApp()
{
    engine::Director::instance().audio().end();
}

bool GameApp::applicationDidFinishLaunching()
{
    // A launch starts from scratch, whatever an earlier session in this
    // process left behind.
    APPData::purge();
    resetGameState();
    auto& director = engine::Director::instance();
    director.setOpenGLView(&director.sharedView());
    director.sharedView().setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(engine::Director::kDefaultAnimationInterval);
    director.setProjection(engine::Projection::TwoD);
    m_winSize = director.getWinSize();

    readCounts();
    canPlayMusic = true;

    auto* scene = engine::Scene::create();
    scene->addChild(engine::make<ReadyScene>());
    director.runWithScene(scene);
    return true;
}

void GameApp::applicationDidEnterBackground()
{
    auto& director = engine::Director::instance();
    director.stopAnimation();
    savaCounts();
    // The system may end a process in the background without a word, so the
    // save is on disk before the game lets go.
    store().flush();
    director.audio().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground()
{
    auto& director = engine::Director::instance();
    director.startAnimation();
    // isMusicOn is the saved switch; canPlayMusic can keep the music silent even while that switch
    // is on.
    if (isMusicOn && canPlayMusic)
        director.audio().resumeBackgroundMusic();
}

void GameApp::readCounts()
{
    const engine::Settings& settings = store();
    for (const SavedValue& saved : savedValues())
        saved.load(settings);
    FileParse::readParse();
}

void GameApp::savaCounts()
{
    // One write for every key: the trip to the background leaves little time.
    std::vector<std::pair<std::string, engine::Settings::Value>> values;
    for (const SavedValue& saved : savedValues())
        values.emplace_back(saved.key, saved.value());
    store().setValues(values);
}

std::set<std::string> GameApp::savedKeys()
{
    std::set<std::string> keys;
    for (const SavedValue& saved : savedValues())
        keys.insert(saved.key);
    return keys;
}
