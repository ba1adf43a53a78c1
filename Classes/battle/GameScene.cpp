/*
 * Builds and runs the battle screen: a scrolling background, the status display, the buttons and
 * the player's plane, with a GameManager for the enemies and all contacts. Each update steers,
 * scrolls and lets the plane collect items; while the battle runs it then releases due enemies and
 * makes one collision pass, whose result becomes runState. Once the boss has fallen, releases and
 * passes stop and frameCount, restarted at that moment, times the closing pictures and the
 * results. Touch, keys and gamepad buttons all end in the same press functions, which CurrentTag
 * holds back while another screen has the input.
 */
#include "battle/GameScene.hpp"

#include "app/Catalogue.hpp"
#include "app/DigitFigures.hpp"
#include "app/Globals.hpp"
#include "app/UtilTool.hpp"
#include "battle/Effect.hpp"
#include "battle/GameManager.hpp"
#include "battle/PlayerPlane.hpp"
#include "screens/ChangeScene.hpp"
#include "screens/GameOverScene.hpp"
#include "screens/PauseScene.hpp"

#include "catalogue/GaugeLights.hpp"

#include "engine/Actions.hpp"
#include "engine/AudioEngine.hpp"
#include "engine/Director.hpp"
#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/Layer.hpp"
#include "engine/Log.hpp"
#include "engine/Settings.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine/Texture.hpp"
#include "engine/TouchDispatcher.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kBattleMusic = "music/bg_stage1.ogg";
constexpr const char* kPlaneBlinkTimer = "planeBlink";
constexpr const char* kSmallDigits = catalogue::kSmallDigits.file;
constexpr const char* kBombDigits = catalogue::kBombDigits.file;
constexpr const char* kBombPicture = catalogue::kBombButton.file;

// The background scrolls faster for its first moments, then slows down.
constexpr float kEntrySpeed = -1.5f;
constexpr float kCruiseSpeed = -0.7f;
// Counted from clockStamp, which initBitMaps sets at the end of the build.
constexpr std::int32_t kSlowdownAfterMs = 1500;
constexpr std::int32_t kFirstBurstIntervalMs = 100;

// The speed burst when the boss arrives: how long each step lasts and how
// fast the background runs during it, by step.
struct BurstStep {
    std::int32_t intervalMs;
    float speed;
};
// Entry 0 is a placeholder: burstStepDue raises the step before it reads the table, so the first
// entry to take effect is number 1.
constexpr BurstStep kBurstSteps[] = {{0, kCruiseSpeed}, {2500, -5}, {4000, -10}, {1500, -5}, {1200, -2}};
// Must stay the last index of kBurstSteps, since burstStepDue reads the table at every step up to
// and including this one.
constexpr std::int32_t kLastBurstStep = 4;

// The results of a won run, in frames from the boss's fall.
constexpr std::int32_t kTeacherInFrame = 150;
constexpr std::int32_t kTeacherOutFrame = 500;
constexpr std::int32_t kResultsFrame = 600;

// The battle built last, not owned. Its destructor clears the pointer, so it does not outlive the
// scene.
GameScene* g_lastBattle = nullptr;

engine::Director& director()
{
    return engine::Director::instance();
}

// pressBomb calls this after firing and after a refill alike, so the stored count follows both
// changes.
void saveBombCount()
{
    director().settings().setIntegerForKey("bombCounts", bombCounts);
}

engine::Sprite* spriteOnTexture(const char* picture, engine::Rect cell)
{
    return engine::Sprite::createWithTexture(director().textureCache().addImage(picture), cell);
}

} // namespace

// shareBaseScene returns this battle only after initBitMaps has finished; the plane and the
// director, made inside it, are therefore given what they need as arguments.
GameScene::GameScene()
{
    canPlayMusic = true;
    initBitMaps();
    g_lastBattle = this;
    setKeysEnabled(true);
}

GameScene::~GameScene()
{
    // A newer battle may have registered itself before this one is destroyed; its pointer must
    // then stay.
    if (g_lastBattle == this)
        g_lastBattle = nullptr;
    // The director is owned through a plain pointer. Its destructor empties the live-object
    // arrays, unless a later battle has already replaced them.
    delete waveDirector;
}

// Null before the first battle and after the last built one is destroyed, even if an older battle
// should still exist.
GameScene* GameScene::shareBaseScene()
{
    return g_lastBattle;
}

// The order of the build steps matters. The status panel must come before the pips, which look it
// up as the first child of hudLayer, and before the bomb controls and figures, which use the digit
// cells it fills. The bomb button must stand before the figures are aligned with it, and the
// director needs both objectLayer and the plane.
void GameScene::initBitMaps()
{
    runState = kBattleRunning;
    isStarted = false;
    parallaxOffset = 0;
    parallaxLimit = catalogue::kFieldShiftLimit;

    // Holds the background and the enemies. steer shifts this layer sideways, while hudLayer, a
    // separate child of the scene, keeps its place.
    objectLayer = engine::Layer::create();
    addChild(objectLayer, 0, 0);
    hudLayer = engine::Layer::create();
    addChild(hudLayer, 100, 1);

    buildBackground();
    playerPlane = engine::make<PlayerPlane>(this, true);
    buildStatusPanel();
    buildPips();
    buildBombControls();
    buildTransformControls();
    buildFigures();
    // The plane hangs on the scene itself, so the sideways shift of objectLayer does not carry it
    // along.
    addChild(playerPlane, kPlaneZ, kPlaneTag);

    director().touchDispatcher().addTargetedDelegate(this, 0, true);
    frameCount = 0;
    scheduleUpdate();
    // Until this timer calls planeBlink, isStarted is false and touches, battle keys and steering
    // are refused. The updates already run in the meantime.
    scheduleOnce(
        kPlaneBlinkTimer, [this](float dt) { planeBlink(dt); }, kStartSeconds);

    inputToNewBattle();
    setTag(kLayerTag);
    isDragging = false;
    // Its constructor replaces or empties the global arrays of enemies, items and bullets, so
    // anything put into them before this line would be lost.
    waveDirector = new GameManager(objectLayer, playerPlane);

    // The entry slide comes on top of the per-frame scroll.
    bgFlip = false;
    // Counts the full rounds of the two background pictures; moveBg derives its next threshold
    // from it.
    bgWraps = 0;
    bgNode->runAction(engine::Sequence::create(engine::MoveBy::create(1, engine::Vec2(0, -300)),
                                               engine::CallFunc::create([this] { moveBg(); })));

    speedBurst = false;
    burstStep = 0;
    bgSpeed = engine::Point(0, kEntrySpeed);
    clockStamp = clockNow = UtilTool::millisecondNow();
    slowdownPending = true;
    // Only the wait before the first burst step; from then on burstStepDue takes the interval from
    // the table.
    burstInterval = kFirstBurstIntervalMs;

    // The track always starts, so that the pause overlay's resume can bring
    // it back when the music is switched on later.
    engine::AudioEngine& audio = director().audio();
    audio.playBackgroundMusic(kBattleMusic, true);
    if (!isMusicOn)
        audio.pauseBackgroundMusic();
}

void GameScene::buildBackground()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    char picture[32] = {};
    std::snprintf(picture, sizeof picture, "bg%d.jpg", CurrentLevel);
    teacherSprite = nullptr;

    bgFirst = engine::Sprite::create(picture);
    bgSecond = engine::Sprite::create(picture);
    const float firstHeight = bgFirst->getContentSize().height;
    const float secondHeight = bgSecond->getContentSize().height;
    bgFirst->setPosition(w / 2, h / 2);
    // The second picture stands edge to edge on the first. With a screen and pictures 800 high the
    // centres are at 400 and 1200.
    bgSecond->setPosition(w / 2, h / 2 + firstHeight / 2 + secondHeight / 2);
    bgFirst->setBlendFunc(engine::BlendFunc::additive());
    bgSecond->setBlendFunc(engine::BlendFunc::additive());

    bgNode = engine::Sprite::create();
    bgNode->setAnchorPoint(engine::Vec2(0, 0));
    bgNode->setPosition(0, 0);
    bgNode->addChild(bgSecond, 6, 1);
    bgNode->addChild(bgFirst, 6, 1);
    objectLayer->addChild(bgNode, 6, 1);
    // The distance bgNode sinks in one full round, after which both pictures have been moved up
    // once.
    bgHeight = firstHeight + secondHeight;
}

void GameScene::buildStatusPanel()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    auto* panel = engine::Sprite::create("gaming_ui01.png");
    const engine::Size panelSize = panel->getContentSize();
    panel->setPosition(0.55f * panelSize.width, h - 0.65f * panelSize.height);
    hudLayer->addChild(panel, 100, 1);

    pauseButton = engine::Sprite::create("gaming_ui05.png");
    pauseButton->setPosition(w - pauseButton->getContentSize().width, panel->getPosition().y);
    hudLayer->addChild(pauseButton, 100, 2);

    engine::TextureCache& textures = director().textureCache();
    for (const char* picture :
         {"gaming_ui02.png", "gaming_ui03.png", catalogue::kGaugeLights.file, kSmallDigits, kBombDigits})
        textures.addImage(picture);
    // The digit cells are cut once here; the bomb count, the gold and the score later only switch
    // between them.
    for (int d = 0; d < 10; ++d) {
        smallDigitRects[d] = cellOf(catalogue::kSmallDigits, std::size_t(d));
        bombDigitRects[d] = cellOf(catalogue::kBombDigits, std::size_t(d));
    }
    textures.addImage(kBombPicture);
    // Cell 0 is the button without bombs, which pressBomb shows when the last one goes; cell 1 is
    // the button with bombs.
    bombFrames[0] = cellOf(catalogue::kBombButton, 0);
    bombFrames[1] = cellOf(catalogue::kBombButton, 1);
}

void GameScene::buildPips()
{
    // The rows stand on the status panel, added first to the status layer.
    const engine::Node* panel = hudLayer->getChildren().front();
    const float px = panel->getPosition().x;
    const float py = panel->getPosition().y;
    const float pw = panel->getContentSize().width;

    auto* lifeBatch = engine::SpriteBatchNode::create("gaming_ui02.png");
    hudLayer->addChild(lifeBatch, 110, 1);
    // The secondary and shield rows use the same picture and therefore share one batch.
    auto* gaugeBatch = engine::SpriteBatchNode::create("gaming_ui03.png");
    hudLayer->addChild(gaugeBatch, 110, 1);

    for (int j = 0; j < kPipsPerRow; ++j) {
        lifePips[j] = engine::Sprite::createWithTexture(lifeBatch->getTexture());
        secondaryPips[j] = engine::Sprite::createWithTexture(gaugeBatch->getTexture());
        shieldPips[j] = engine::Sprite::createWithTexture(gaugeBatch->getTexture());
        // Each row starts at a share of the panel's width from its centre and advances by a
        // multiple of the pip's own width, so it follows the picture sizes.
        lifePips[j]->setPosition(px - 0.375f * pw + 1.3f * lifePips[j]->getContentSize().width * j, py);
        secondaryPips[j]->setPosition(px + 0.03f * pw + 1.5f * secondaryPips[j]->getContentSize().width * j, py);
        shieldPips[j]->setPosition(px + 0.34f * pw + 1.5f * shieldPips[j]->getContentSize().width * j, py);
        // Until the first refresh the pips show the levels bought.
        lifePips[j]->setVisible(j < current_levels[kUpgradeLife] + 2);
        secondaryPips[j]->setVisible(j < current_levels[kUpgradeSecondary]);
        shieldPips[j]->setVisible(j < current_levels[kUpgradeShield]);
        lifeBatch->addChild(lifePips[j]);
        gaugeBatch->addChild(secondaryPips[j]);
        gaugeBatch->addChild(shieldPips[j]);
    }
}

void GameScene::buildBombControls()
{
    const float w = m_winSize.width;
    bombButton = spriteOnTexture(kBombPicture, bombFrames[1]);
    const engine::Size bombSize = bombButton->getContentSize();
    bombButton->setPosition(w - bombSize.width / 2, bombSize.height / 2);
    hudLayer->addChild(bombButton, 100, 3);

    const engine::Vec2 bombAt = bombButton->getPosition();
    // Digit 0 shows the units and digit 1, 30 points to its left, the tens. The tens stay hidden
    // until the count exceeds 9.
    bombDigits[0] = spriteOnTexture(kBombDigits, bombDigitRects[0]);
    bombDigits[0]->setPosition(bombAt.x + 20, 0.7f * bombDigits[0]->getContentSize().height);
    hudLayer->addChild(bombDigits[0], 120, 0);
    bombDigits[1] = spriteOnTexture(kBombDigits, bombDigitRects[0]);
    bombDigits[1]->setPosition(bombAt.x - 10, 0.7f * bombDigits[0]->getContentSize().height);
    bombDigits[1]->setVisible(false);
    hudLayer->addChild(bombDigits[1], 120, 0);

    upgradeButton = engine::Sprite::create("shop_ic.png");
    upgradeButton->setPosition(bombAt.x, bombAt.y + 1.2f * upgradeButton->getContentSize().height);
    hudLayer->addChild(upgradeButton, 120, 0);
}

void GameScene::buildTransformControls()
{
    transformButton = engine::Sprite::create("gaming_ui06.png");
    const engine::Size buttonSize = transformButton->getContentSize();
    const auto buttonCentre = float(catalogue::kTransformButtonCentre);
    transformButton->setPosition(buttonCentre * buttonSize.width, buttonCentre * buttonSize.height);

    transformGlow = engine::Sprite::create("gaming_ui04.png");
    transformGlow->setPosition(0.7f * buttonSize.width, 0.725f * transformGlow->getContentSize().height);
    transformGlow->setVisible(false);
    // The glow at 104 lies over the button at 100, and the lights at 105 lie over both.
    hudLayer->addChild(transformGlow, 104, 4);
    hudLayer->addChild(transformButton, 100, 4);

    auto* lights = engine::SpriteBatchNode::create(catalogue::kGaugeLights.file);
    hudLayer->addChild(lights, 105, 10);
    // Light i shows cell i of the strip, and updatePips lights it when the plane's energy is above
    // i.
    for (int i = 0; i < kPowerLights; ++i) {
        powerLights[i] =
            engine::Sprite::createWithTexture(lights->getTexture(), cellOf(catalogue::kGaugeLights, std::size_t(i)));
        powerLights[i]->setVisible(false);
        lights->addChild(powerLights[i]);
    }
    // Whole points of light 0's size, as the arc was laid out in.
    const auto lw = static_cast<float>(static_cast<int>(powerLights[0]->getContentSize().width));
    const auto lh = static_cast<float>(static_cast<int>(powerLights[0]->getContentSize().height));
    // The loop below reads one arc entry for each light, so a table of another length must not
    // compile.
    static_assert(std::size(catalogue::kGaugeLightArc) == kPowerLights);
    for (int i = 0; i < kPowerLights; ++i) {
        // A light's place adds a share of the button's size to a share of light 0's size; only the
        // height of the arc's base is common to all lights.
        const catalogue::GaugeLightPlace& place = catalogue::kGaugeLightArc[i];
        powerLights[i]->setPosition(float(place.buttonWidths) * buttonSize.width + float(place.lightWidths) * lw,
                                    float(catalogue::kGaugeLightBase) * buttonSize.height +
                                        float(place.lightHeights) * lh);
    }
}

void GameScene::buildFigures()
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    // The gold icon and its digits stand level with the middle of the bomb button.
    const float bombY = bombButton->getPosition().y;

    // Loaded into the cache by the loading screen.
    auto* goldIcon = engine::Sprite::createWithTexture(director().textureCache().textureForKey(catalogue::kCoins.file),
                                                       cellOf(catalogue::kCoins, catalogue::kGoldIconCell));
    goldIcon->setPosition(0.4f * w, bombY);
    hudLayer->addChild(goldIcon, 100, 5);

    // Both figures are laid out from left to right, one digit width apart, and show zeros until
    // the first updateUI on frame 3.
    for (int i = 0; i < kFigureDigits; ++i) {
        goldDigits[i] = spriteOnTexture(kSmallDigits, smallDigitRects[0]);
        goldDigits[i]->setPosition(0.47f * w + i * goldDigits[i]->getContentSize().width, bombY);
        hudLayer->addChild(goldDigits[i], 0);
        scoreDigits[i] = spriteOnTexture(kSmallDigits, smallDigitRects[0]);
        scoreDigits[i]->setPosition(30 + i * scoreDigits[i]->getContentSize().width, 0.9f * h);
        hudLayer->addChild(scoreDigits[i], 0);
    }

    char banner[32] = {};
    // Level 3 gives text_stage03.png. Even the longest int fits into the 32 characters.
    std::snprintf(banner, sizeof banner, "text_stage0%d.png", CurrentLevel);
    stageTitle = engine::Sprite::create(banner);
    stageTitle->setPosition(w / 2, 0.65f * h);
    hudLayer->addChild(stageTitle, 80, 1);
}

void GameScene::exitToMain() {}

// Steering comes first, so the item and collision passes of the same frame already see the plane's
// new position. Enemies are released before the collision pass and are therefore tested in the
// frame in which they appear.
void GameScene::update(float)
{
    steerByHeldControls();
    ++frameCount;
    moveBg();
    // The status display is refreshed on every third frame, so it may lag behind the plane by up
    // to two frames.
    if (frameCount % 3 == 0)
        updateUI();
    waveDirector->detectionProps();

    // From here on neither addEnemy nor detection is called, but the item pass above still runs,
    // so items can be collected until the results. frameCount grows by one per update, so each
    // equality test below matches once. The teacher also requires a fallen boss; the results
    // overlay only asks for the frame.
    if (runState != kBattleRunning) {
        playerPlane->holdFire();
        if (runState == kBossFallen && frameCount == kTeacherInFrame)
            showTeacher(true);
        else if (runState == kBossFallen && frameCount == kTeacherOutFrame)
            showTeacher(false);
        // The overlay takes the input as it is built.
        if (frameCount == kResultsFrame)
            addChild(engine::make<GameOverScene>(this, playerPlane->score), GameOverScene::kZOrder, 0);
        return;
    }
    waveDirector->addEnemy();
    runState = waveDirector->detection();
    if (runState == kBossFallen) {
        // The next update counts 1, so the teacher comes in on the 150th update after the fall.
        frameCount = 0;
    } else if (waveDirector->bossArrived) {
        // The flag is taken once. Left set, it would start the burst again as soon as the last
        // step ended.
        waveDirector->bossArrived = false;
        speedBurst = true;
    }
}

// Called once per update and once more when the entry slide ends. The slowdown and the burst share
// clockStamp, which marks the last speed change made here or in burstStepDue.
void GameScene::moveBg()
{
    const float w = m_winSize.width;
    const std::int32_t now = UtilTool::millisecondNow();
    clockNow = now;
    if (slowdownPending && millisecondsBetween(clockStamp, now) > kSlowdownAfterMs) {
        bgSpeed.y = kCruiseSpeed;
        clockStamp = now;
        slowdownPending = false;
    }
    // When the boss arrives, clockStamp normally still holds the moment of the slowdown, well over
    // 100 ms ago, so the first burst step normally starts on the next call.
    if (speedBurst && millisecondsBetween(clockStamp, now) > burstInterval)
        burstStepDue();

    bgNode->setPosition(bgNode->getPosition() + bgSpeed);

    // The two pictures leap-frog upwards inside bgNode while it moves down.
    const float y = bgNode->getPosition().y;
    // bgNode's position is never set back, so the threshold sinks with every round. With a screen
    // and pictures 800 high, the first picture moves from 400 to 2000 when y reaches -800, and the
    // second from 1200 to 2800 at -1600. bgWraps is then 1, the limit is -1600, and the first
    // picture moves again at -2400. bgFlip makes the two take turns.
    const float limit = -static_cast<float>(bgWraps) * bgHeight;
    const float firstHeight = bgFirst->getContentSize().height;
    const float secondHeight = bgSecond->getContentSize().height;
    if (!bgFlip && y + firstHeight <= limit) {
        bgFirst->setPosition(w / 2, bgSecond->getPosition().y + secondHeight / 2 + firstHeight / 2);
        bgFlip = true;
    }
    if (bgFlip && y + bgHeight <= limit) {
        bgSecond->setPosition(w / 2, bgFirst->getPosition().y + firstHeight / 2 + secondHeight / 2);
        bgFlip = false;
        ++bgWraps;
    }
}

// The burst runs at -5 for 2.5 s, -10 for 4 s, -5 for 1.5 s and -2 for 1.2 s, about 9.2 s in all,
// and then returns to cruising speed. The steps change on the first moveBg after each interval has
// passed.
void GameScene::burstStepDue()
{
    ++burstStep;
    if (burstStep > kLastBurstStep) {
        // Step 0 also tells the next test that the burst is over, so that the table does not
        // overwrite the cruising speed.
        burstStep = 0;
        speedBurst = false;
        bgSpeed.y = kCruiseSpeed;
    }
    if (burstStep != 0) {
        burstInterval = kBurstSteps[burstStep].intervalMs;
        bgSpeed.y = kBurstSteps[burstStep].speed;
    }
    // Uses the time moveBg has just stored in clockNow, so this must only be called after that
    // assignment.
    clockStamp = clockNow;
}

void GameScene::updateUI()
{
    updatePips();
    updateBombCount();
    setNum(playerPlane->score, 0);
    setNum(current_Gold, 1);
}

void GameScene::updatePips()
{
    const std::int32_t blood = playerPlane->blood;
    const std::int32_t* levels = playerPlane->upgradeLevels;
    // A bought level shows as two pips.
    const auto pips = [levels](int attribute) {
        // With a bought level, 2 remaining on the plane show as four pips; with nothing bought, a
        // level of 2 on the plane shows as two.
        return current_levels[attribute] != 0 ? 2 * levels[attribute] : levels[attribute];
    };
    // One life pip stands for ten full points: blood 35 shows three, because 35 / 10 is 3 and only
    // j = 0, 1 and 2 lie below it.
    for (int j = 0; j < kPipsPerRow; ++j) {
        // While 0 < blood < 10 the first pip keeps whatever it showed.
        if (blood <= 0)
            lifePips[j]->setVisible(false);
        else if (blood / 10 > j)
            lifePips[j]->setVisible(true);
        else if (j != 0)
            lifePips[j]->setVisible(false);
        shieldPips[j]->setVisible(pips(kUpgradeShield) > j);
        secondaryPips[j]->setVisible(pips(kUpgradeSecondary) > j);
    }
    const std::int32_t energy = playerPlane->energy;
    // Energy 4 lights the lights 0 to 3.
    for (int i = 0; i < kPowerLights; ++i)
        powerLights[i]->setVisible(energy > i);
    transformGlow->setVisible(energy == 9 && !playerPlane->isTransformed);
}

void GameScene::updateBombCount()
{
    // The empty picture is set by the bomb button when the last bomb goes.
    if (bombCounts > 0)
        bombButton->setTextureRect(bombFrames[1]);
    // A count of 12 shows 1 in the left digit and 2 in the right; a count of 9 shows the right
    // digit alone.
    bombDigits[1]->setVisible(bombCounts > 9);
    if (bombCounts > 9)
        bombDigits[1]->setTextureRect(digitCell(bombDigitRects, bombCounts / 10));
    bombDigits[0]->setTextureRect(digitCell(bombDigitRects, bombCounts % 10));
}

// 1 selects the gold row; any other value selects the score.
void GameScene::setNum(int value, int which)
{
    showFigure(which == 1 ? goldDigits : scoreDigits, smallDigitRects, value);
}

// Ends the opening: the banner goes and input is accepted from now on.
void GameScene::planeBlink(float)
{
    stageTitle->setVisible(false);
    isStarted = true;
}

// The picture slides by 1.1 of its height in one second. On a screen 800 high, a picture 200 high
// comes in from centre 900 to 680, and leaves from 700 to 920, where its lower edge is 20 points
// above the screen. teacherSprite stays set after it has left, so the picture appears only once in
// a battle.
void GameScene::showTeacher(bool show)
{
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    if (show) {
        if (teacherSprite)
            return;
        teacherSprite = engine::Sprite::create("cang.png");
        const float height = teacherSprite->getContentSize().height;
        teacherSprite->setPosition(w / 2, h + height / 2);
        addChild(teacherSprite, 50, 1);
        teacherSprite->runAction(engine::MoveBy::create(1, engine::Vec2(0, -1.1f * height)));
        return;
    }
    if (!teacherSprite)
        return;
    const float height = teacherSprite->getContentSize().height;
    teacherSprite->setPosition(w / 2, h - height / 2);
    teacherSprite->runAction(engine::MoveBy::create(1, engine::Vec2(0, 1.1f * height)));
}

void GameScene::screenBomb()
{
    Effect::bombEffect(hudLayer, engine::Vec2(0, 0), Effect::kScreenBomb);
    waveDirector->ScreenATK(false);
}

void GameScene::keyBackClicked()
{
    // No quiet time: the pause overlay's own CurrentTag blocks a second one.
    pauseIfPlaying();
}

// Adds the isStarted test that pressPause does not make, so this route cannot pause during the
// opening.
void GameScene::pauseIfPlaying()
{
    if (isStarted && CurrentTag == kTagPlaying)
        pressPause();
}

bool GameScene::onTouchBegan(engine::Touch& touch)
{
    if (!isStarted)
        return false;
    touchPoint = convertTouchToNodeSpace(touch);
    isDragging = false;
    // The buttons are tested before the plane is considered, so a touch that begins on one of them
    // never starts a drag.
    if (ContintePoint(touchPoint, pauseButton))
        return pressPause();
    if (ContintePoint(touchPoint, bombButton))
        return pressBomb();
    if (ContintePoint(touchPoint, upgradeButton))
        return pressUpgrade();
    if (ContintePoint(touchPoint, transformButton))
        return pressTransform();
    // The plane can still be flown under the results of a won battle. steeringAllowed applies the
    // same rule to keys and pad, so the two must change together.
    if (CurrentTag == kTagPlaying || (CurrentTag == kTagResults && runState == kBossFallen)) {
        if (playerPlane->isDead)
            return false;
        isDragging = true;
        lastTouch = touchPoint;
    }
    return true;
}

void GameScene::onTouchMoved(engine::Touch& touch)
{
    if (!isDragging)
        return;
    // The plane can be destroyed in the middle of a drag; the drag then ends here, and the rest of
    // the finger's movement is ignored.
    if (playerPlane->isDead) {
        isDragging = false;
        return;
    }
    touchPoint = convertTouchToNodeSpace(touch);
    // The plane moves by as much as the finger does, not to where the finger is. lastTouch must be
    // renewed after each step, or earlier movement would be counted again.
    steer(touchPoint - lastTouch);
    lastTouch = touchPoint;
}

void GameScene::onTouchEnded(engine::Touch&)
{
    if (!isDragging)
        return;
    playerPlane->ccUp();
    isDragging = false;
}

void GameScene::onKeyPressed(engine::KeyCode key)
{
    if (!isStarted)
        return;
    // The keys call the same functions as the buttons on the screen, so the CurrentTag tests hold
    // for them too; the return values only matter for touches.
    switch (key) {
    case engine::KeyCode::Space: pressBomb(); break;
    case engine::KeyCode::T: pressTransform(); break;
    case engine::KeyCode::P: pressPause(); break;
    default: BaseScene::onKeyPressed(key); break;
    }
}

void GameScene::onPadPressed(engine::PadButton button)
{
    // A, B and Start press the battle's buttons as Space, T and P do.
    using engine::KeyCode;
    using engine::PadButton;
    constexpr std::pair<PadButton, KeyCode> kButtonKeys[] = {
        {PadButton::A, KeyCode::Space}, {PadButton::B, KeyCode::T}, {PadButton::Start, KeyCode::P}};
    // Mapped buttons return even before the start, because onKeyPressed makes the isStarted test
    // itself; for the others it follows after the loop.
    for (const auto& [pad, key] : kButtonKeys) {
        if (pad == button) {
            onKeyPressed(key);
            return;
        }
    }
    if (isStarted)
        BaseScene::onPadPressed(button);
}

void GameScene::openKeyCard()
{
    // The battle does not go on under the card.
    pressPause();
    BaseScene::openKeyCard();
}

// Makes no isStarted test: touch, keys and the back key check it beforehand, while openKeyCard may
// pause during the opening as well. The result is true even when nothing is paused, so a touch on
// the button is used up.
bool GameScene::pressPause()
{
    if (CurrentTag == kTagPlaying) {
        // The overlay is added to the parent, beside the battle and not inside it. onExit is then
        // called by hand while this scene stays in place, so the battle stands still underneath.
        getParent()->addChild(engine::make<PauseScene>(this), PauseScene::kZOrder, 0);
        onExit();
    }
    return true;
}

bool GameScene::pressBomb()
{
    if (CurrentTag != kTagPlaying)
        return true;
    if (bombCounts > 0) {
        // With one bomb left, this press fires it, leaves 0 and shows the empty button. The next
        // press only raises the count to 5, and the next updateUI brings the full button back.
        --bombCounts;
        screenBomb();
        engine::log(engine::LogLevel::Debug, "GameScene", "BOMBCOUNT%d", bombCounts);
        if (bombCounts == 0)
            bombButton->setTextureRect(bombFrames[0]);
    } else {
        // Out of bombs: the button hands out five more instead of firing.
        bombCounts += 5;
    }
    saveBombCount();
    return true;
}

// As with the pause, the battle stays alive under the upgrade screen, which receives this scene as
// an argument.
bool GameScene::pressUpgrade()
{
    if (CurrentTag == kTagPlaying) {
        ChangeScene::slideOver(getParent(), engine::make<ChangeScene>(this, true));
        onExit();
        inputToUpgradeOverBattle();
    }
    return true;
}

bool GameScene::pressTransform()
{
    if (CurrentTag != kTagPlaying)
        return true;
    // Refused after the boss's fall too, where detectBoss has already called changeTexture(0); a
    // press during the results must not transform the plane again.
    if (playerPlane->isTransformed || runState != kBattleRunning)
        return false;
    // A first press fills the gauge; the transformation needs a full one.
    if (playerPlane->isEnergyFull())
        playerPlane->changeTexture(1);
    else
        playerPlane->fillEnergy();
    return true;
}

void GameScene::steer(engine::Vec2 delta)
{
    playerPlane->ccMove(delta);
    // The field shifts by an eighth of the requested movement, against its direction: 16 points to
    // the right move objectLayer 2 to the left, up to parallaxLimit on either side. The offset
    // follows the request, not the distance the plane really covers.
    parallaxOffset = std::clamp(parallaxOffset + delta.x / 8, -parallaxLimit, parallaxLimit);
    objectLayer->setPosition(-parallaxOffset, 0);
}

// Asked on every frame with a held control, so steering stops at once when another screen takes
// the input or the plane is destroyed.
bool GameScene::steeringAllowed() const
{
    const bool ownsInput = CurrentTag == kTagPlaying || (CurrentTag == kTagResults && runState == kBossFallen);
    return isStarted && ownsInput && !playerPlane->isDead;
}

// Moves the plane by a fixed step per frame, whatever time the frame took. Right held with the
// stick at 0.5 gives 1.5, limited to 1 and so one kKeySteerStep; left and right held together
// cancel out.
void GameScene::steerByHeldControls()
{
    const engine::KeyboardDispatcher& keys = director().keyboardDispatcher();
    const auto held = [&keys](engine::KeyCode arrow, engine::KeyCode letter) {
        // An arrow and its letter held together count as one key.
        return keys.isKeyDown(arrow) || keys.isKeyDown(letter) ? 1.0f : 0.0f;
    };
    // The keys and the pad add up, but never beyond a held key's speed along
    // either axis: pushing the stick while holding a key is not a boost.
    const auto axis = [](float byKeys, float byPad) { return std::clamp(byKeys + byPad, -1.0f, 1.0f) * kKeySteerStep; };
    using engine::KeyCode;
    const engine::Vec2 pad = director().gamepad().steering();
    const engine::Vec2 delta(axis(held(KeyCode::Right, KeyCode::D) - held(KeyCode::Left, KeyCode::A), pad.x),
                             axis(held(KeyCode::Up, KeyCode::W) - held(KeyCode::Down, KeyCode::S), pad.y));
    if ((delta.x != 0 || delta.y != 0) && steeringAllowed()) {
        steer(delta);
        // Remembers that keys or pad moved the plane, so that ccUp runs once on release. Calling
        // it on every idle frame would also level the plane while a finger is dragging it.
        m_heldSteering = true;
    } else if (m_heldSteering) {
        // As when a finger is lifted: the plane shows its level frame again.
        playerPlane->ccUp();
        m_heldSteering = false;
    }
}
