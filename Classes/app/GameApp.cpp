#include "app/GameApp.hpp"

#include "app/Globals.hpp"
#include "data/FileParse.hpp"
#include "screens/ReadyScene.hpp"

#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Layer.hpp"
#include "engine/Settings.hpp"

#include <cstdio>

namespace {

constexpr int kUpgradeCount = 5;

// The saved keys are formatted into a zeroed 64-byte buffer, as the saved
// files have always named them.
struct KeyText {
    char text[64] = {};
};

KeyText indexedKey(const char* format, int index)
{
    KeyText key;
    std::snprintf(key.text, sizeof key.text, format, index);
    return key;
}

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
    auto& director = engine::Director::instance();
    director.setOpenGLView(&director.sharedView());
    director.sharedView().setDesignResolutionSize(480, 800, engine::ResolutionPolicy::ExactFit);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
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
    director.audio().pauseBackgroundMusic();
}

void GameApp::applicationWillEnterForeground()
{
    auto& director = engine::Director::instance();
    director.startAnimation();
    if (isMusicOn && canPlayMusic)
        director.audio().resumeBackgroundMusic();
}

void GameApp::readCounts()
{
    auto& settings = store();
    isAudioOn = settings.getBoolForKey("isAudioOn", true);
    isMusicOn = settings.getBoolForKey("isMusicOn", true);
    current_Gold = settings.getIntegerForKey("current_Gold", 0);
    for (int i = 0; i < kUpgradeCount; ++i) {
        current_levels[i] = settings.getIntegerForKey(indexedKey("current_levels%d", i).text, 0);
        maxScores[i] = settings.getIntegerForKey(indexedKey("maxScores%d", i).text, 0);
    }
    maxScores[5] = settings.getIntegerForKey("maxScores5", 0);
    bombCounts = settings.getIntegerForKey("bombCounts", 0);
    FileParse::readParse();
}

void GameApp::savaCounts()
{
    auto& settings = store();
    settings.setIntegerForKey("current_Gold", current_Gold);
    settings.setBoolForKey("isAudioOn", isAudioOn);
    settings.setBoolForKey("isMusicOn", isMusicOn);
    for (int i = 0; i < kUpgradeCount; ++i) {
        settings.setIntegerForKey(indexedKey("current_levels%d", i).text, current_levels[i]);
        settings.setIntegerForKey(indexedKey("maxScores%d", i).text, maxScores[i]);
    }
    settings.setIntegerForKey("maxScores5", maxScores[5]);
    settings.setIntegerForKey("bombCounts", bombCounts);
}

std::set<std::string> GameApp::savedKeys()
{
    std::set<std::string> keys{"isAudioOn", "isMusicOn", "current_Gold", "maxScores5", "bombCounts"};
    for (int i = 0; i < kUpgradeCount; ++i) {
        keys.insert(indexedKey("current_levels%d", i).text);
        keys.insert(indexedKey("maxScores%d", i).text);
    }
    return keys;
}
