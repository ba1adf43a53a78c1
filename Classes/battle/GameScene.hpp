// The layer of one battle: the scrolling background and the field of
// enemies, the player's plane, the status display and the battle's
// controls. Its per-frame callback drives the battle; its wave director
// releases the enemies and judges every contact.
#pragma once

#include "app/BaseScene.hpp"
#include "app/DigitFigures.hpp"
#include "battle/GameManager.hpp"

#include "catalogue/Pictures.hpp"

#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {
class Layer;
class Sprite;
} // namespace engine

class PlayerPlane;

class GameScene : public BaseScene {
public:
    static constexpr int kLayerTag = 111;
    static constexpr int kPlaneZ = 60;
    static constexpr int kPlaneTag = 55;
    static constexpr int kPipsPerRow = 6;
    static constexpr int kPowerLights = 9;
    static constexpr int kFigureDigits = kFigureSlots;
    // Input is ignored this long after construction.
    static constexpr float kStartSeconds = 2.5f;
    // A held steering key, or the pad's stick tilted all the way, moves the
    // plane this far every frame.
    static constexpr float kKeySteerStep = 6;

    // Builds the battle of CurrentLevel; made with engine::make by the
    // loading screen, which slides it in.
    GameScene();
    ~GameScene() override;
    const char* className() const override { return "GameScene"; }

    // The battle layer built last, or null once it has been destroyed.
    static GameScene* shareBaseScene();

    // The whole layer tree (no framed background), the plane, the wave
    // director, the per-frame callback and the battle music.
    void initBitMaps() override;
    // A battle is left through its overlays, never straight to the menu.
    void exitToMain() override;

    // The battle loop, once a frame; the time is not used.
    void update(float dt) override;
    // One step of the background scroll.
    void moveBg();
    // The status display from the plane and the game-wide state.
    void updateUI();
    // which 1 draws value into goldDigits, anything else into scoreDigits.
    void setNum(int value, int which);
    // 2.5 s after construction: the banner goes and input is taken.
    void planeBlink(float dt);
    // Slides the picture shown after a won run in (true) or out (false).
    void showTeacher(bool show);
    // The full-screen blast and the wave director's screen bomb.
    void screenBomb();

    // Also Escape's and Backspace's, which go back as the back key does.
    void keyBackClicked() override;
    // A battle in play pauses under the card.
    void openKeyCard() override;
    // While the battle is under way (started, not paused, no other screen
    // over it) it pauses as its pause button does, overlay and all; else
    // nothing. The desktop window calls it when it loses the focus.
    void pauseIfPlaying();
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    // Space, T and P press the bomb, transform and pause buttons, and the
    // pad's A, B and Start do the same; the other keys are the screens'
    // (Escape pauses as the back key does). The steering keys and the pad's
    // steering are read every frame (update).
    void onKeyPressed(engine::KeyCode key) override;
    void onPadPressed(engine::PadButton button) override;

    PlayerPlane* playerPlane = nullptr;
    // The background runs its speed burst (set when the boss arrives).
    bool speedBurst = false;
    // The picture shown after a won run; null until first shown.
    engine::Sprite* teacherSprite = nullptr;
    // Holds the two background pictures; the node that scrolls.
    engine::Sprite* bgNode = nullptr;
    engine::Sprite* bgFirst = nullptr;
    engine::Sprite* bgSecond = nullptr;
    engine::Sprite* pauseButton = nullptr;
    engine::Sprite* bombButton = nullptr;
    // Shown when the plane can transform.
    engine::Sprite* transformGlow = nullptr;
    // The energy gauge.
    engine::Sprite* powerLights[kPowerLights] = {};
    engine::Sprite* lifePips[kPipsPerRow] = {};
    engine::Sprite* secondaryPips[kPipsPerRow] = {};
    engine::Sprite* shieldPips[kPipsPerRow] = {};
    engine::Sprite* transformButton = nullptr;
    // The level's title banner.
    engine::Sprite* stageTitle = nullptr;
    // Cells of the bomb button: [0] no bomb left, [1] bombs available.
    engine::Rect bombFrames[2];
    // The scrolling background, the enemies and the boss with their bullets
    // and explosions.
    engine::Layer* objectLayer = nullptr;
    // The status display.
    engine::Layer* hudLayer = nullptr;
    engine::Sprite* scoreDigits[kFigureDigits] = {};
    engine::Sprite* goldDigits[kFigureDigits] = {};
    // [0] units, [1] tens.
    engine::Sprite* bombDigits[2] = {};
    // Digit d of the small and the bomb digit strips.
    engine::Rect smallDigitRects[10];
    engine::Rect bombDigitRects[10];
    engine::Sprite* upgradeButton = nullptr;
    // Height of both background pictures together.
    float bgHeight = 0;
    // Touches and the back key are taken (2.5 s after construction).
    bool isStarted = false;
    // false: bgFirst is the lower picture and wraps next; true: bgSecond.
    bool bgFlip = false;
    // Completed wrap cycles of both pictures.
    std::int32_t bgWraps = 0;
    // Frames since construction, restarted when the run ends.
    std::int32_t frameCount = 0;
    // Horizontal shift of objectLayer, opposite to the finger.
    float parallaxOffset = 0;
    // The background reaches this far beyond each side of the screen.
    float parallaxLimit = catalogue::kFieldShiftLimit;
    // Touch positions of the previous and the current touch event.
    engine::Point lastTouch;
    engine::Point touchPoint;
    // Background displacement per frame; x is always 0.
    engine::Point bgSpeed;
    // Step 0 to 4 of the speed burst.
    std::int32_t burstStep = 0;
    // Millisecond clock: the last reading and the one at the last speed
    // change.
    std::int32_t clockNow = 0;
    std::int32_t clockStamp = 0;
    // Milliseconds until the next speed-burst step.
    std::int32_t burstInterval = 0;
    // The first slow-down has not happened yet.
    bool slowdownPending = true;
    // The current touch steers the plane.
    bool isDragging = false;
    // kBattleRunning, then kBossFallen once the boss has fallen.
    std::int32_t runState = kBattleRunning;
    // Owned: deleted with the layer.
    GameManager* waveDirector = nullptr;

private:
    // The buttons' own rules, shared by their touches and their keys. Each
    // answers whether a touch on the button is claimed.
    bool pressPause();
    bool pressBomb();
    bool pressUpgrade();
    bool pressTransform();
    // Moves the plane and shifts objectLayer against the movement, for a
    // drag and for the steering keys and the pad alike.
    void steer(engine::Vec2 delta);
    // Whether the plane may be steered now (by a new touch, the keys or the
    // pad).
    bool steeringAllowed() const;
    // The held steering keys and the pad, once a frame.
    void steerByHeldControls();

    void buildBackground();
    void buildStatusPanel();
    void buildPips();
    void buildBombControls();
    void buildTransformControls();
    void buildFigures();
    // The pips, lights, glow, bomb button and digits.
    void updatePips();
    void updateBombCount();
    void burstStepDue();

    // The steering keys or the pad moved the plane in the previous frame.
    bool m_heldSteering = false;
};
