// The plane the player steers: its pictures, the entry flight at each start,
// steering, shield and life, destruction and the return to play, the
// blinking invincibility, the items' effects, the transformation into the
// beam-firing form with its energy gauge, the beam hit test and the guns.
// The upgrade screen builds a second form, a preview plane that only shows
// the plane and its guns firing.
#pragma once

#include "app/UpgradeAttributes.hpp"
#include "battle/BasePlane.hpp"

#include <cstdint>

namespace engine {
class Array;
class Layer;
class SpriteBatchNode;
} // namespace engine

class Props;

class PlayerPlane : public BasePlane {
public:
    static constexpr int kBeamPieces = 15;
    // The bullet batch on the battle layer.
    static constexpr int kBulletBatchZ = 60;
    static constexpr int kBulletBatchTag = 1;
    // planeFrames indices.
    static constexpr int kFrameLeft = 0;
    static constexpr int kFrameRest = 1;
    static constexpr int kFrameRight = 2;
    // Steering keeps the plane this fraction of its size inside every
    // screen edge.
    static constexpr float kEdgeMargin = 0.4f;

    // inBattle false makes the upgrade screen's preview: no beams, no
    // pick-up flash, no entry flight, no blinking; it fires at once with the
    // basic missiles and is never hit and takes no items. Made with
    // engine::make; the owner adds it to its layer.
    PlayerPlane(engine::Layer* layer, bool inBattle);
    ~PlayerPlane() override;
    const char* className() const override { return "PlayerPlane"; }

    // Ignores damage while invincible; a shield takes one hit whole.
    void hurt(int damage) override;
    // The fixed box (x - 18.5, y - 28, 40, 64), whatever the picture.
    virtual engine::Rect getColliderRect() const;

    // (Re)starts the plane: levels, life, guns, shield, entry flight and
    // blinking. The argument is ignored (a timer target).
    void startPlay(float dt);
    // End of the first entry: the guns may fire.
    void startCall(float dt);
    // The run is won: the guns stop and the beams no longer hit.
    void holdFire();
    // Shield points and picture from the shield's upgrade level.
    void initShield();
    // The upgrade screen's preview shows attribute at level; the shield's
    // level also rebuilds the shield.
    void previewLevel(int attribute, std::int32_t level);
    // Steering by the finger's movement since the previous touch event,
    // kept inside the screen; shows the frame of the direction.
    void ccMove(engine::Vec2 delta);
    // The finger is lifted: the rest frame.
    void ccUp();
    // The return to play outside level 1: the battle layer is suspended
    // while the plane restarts, then resumed.
    void pause(float dt);
    // Every 0.1 s after a start: blinking, then the end of the invincibility.
    void blinkEffect(float dt);
    // Applies a collected item; the caller uses the item up afterwards.
    void getProps(Props* item);
    // The pick-up flash and its end call-back.
    void showEffect();
    void effectCall();
    // The beams against the boss (null when there is none) and the enemies.
    void detectionRect(BasePlane* boss);
    // 0: the normal form; 1: starts the transformation.
    void changeTexture(int form);
    // End of the transformation animation: the beams come on.
    void finishChangeCall();
    // Every 1.5 s while transformed: the gauge runs down.
    void subEnergy(float dt);
    // The transform button's first press: every light comes on, and the
    // next press transforms.
    void fillEnergy();
    bool isEnergyFull() const;
    // Adds to the score; counts says whether the award fills the gauge.
    void addScore(int points, bool counts);
    // The guns, every 0.05 s.
    void shoot(float dt);

    // "left", "rest" or "right": the frame last chosen for the plane.
    const char* frameName() const;
    // Where the plane's bullets go besides the bullet batch: player_Bullet
    // for a battle plane; a preview plane keeps its own, so its bullets
    // never reach a battle's collision pass and go with the plane.
    engine::Array* bulletArray() const;

    // The battle layer, or the upgrade screen for a preview plane.
    engine::Layer* battleLayer = nullptr;
    // Holds all the plane's bullets, on "p_bullets.png".
    engine::SpriteBatchNode* bulletBatch = nullptr;
    // The guns may fire and the beams may hit.
    bool isReady = false;
    // Main gun: 0 straight, 1 spread, 2 heavy.
    std::int32_t weaponType = 0;
    std::int32_t score = 0;
    // Copy of current_levels taken at each start, by attribute.
    std::int32_t upgradeLevels[kUpgradeCount] = {};
    // The transformation gauge, 0 to 9.
    std::int32_t energy = 0;
    bool isTransformed = false;
    engine::Sprite* rightBeamPieces[kBeamPieces] = {};
    engine::Sprite* leftBeamPieces[kBeamPieces] = {};
    // The two cells of "p_laser.png" the beams flicker between.
    engine::Rect laserFrames[2];
    // Moving left, at rest, moving right.
    engine::Rect planeFrames[3];
    bool isBattlePlane = true;
    // Tick counters of the main gun and the secondary weapon.
    std::int32_t shotCounter = 0;
    std::int32_t missileCounter = 0;
    // Main gun power gained from items in this life.
    std::int32_t weaponPower = 0;
    // The basic missiles were granted by an item in this life (0 or 1).
    std::int32_t hasItemMissiles = 0;
    // Content size at construction.
    engine::Size planeSize;
    std::int32_t shieldPoints = 0;
    engine::Sprite* shieldSprite = nullptr;
    engine::Sprite* pickupFlash = nullptr;
    std::int32_t blinkCount = 0;
    bool isInvincible = false;
    // Counted kills that refill the gauge.
    std::int32_t killCount = 0;
    // [0] left root, [1] right cut-off, [2] right root, [3] left cut-off.
    engine::Sprite* beamHeads[4] = {};

private:
    void showFrame(int index);
    // One beam probe against the enemies in enemy_items: whether it hit
    // one (which takes the beam's damage and scores).
    bool beamHitsEnemy(engine::Rect probe);

    int m_frame = kFrameRest;
    // The preview plane's bullets; null for a battle plane.
    engine::Array* m_previewBullets = nullptr;
};
