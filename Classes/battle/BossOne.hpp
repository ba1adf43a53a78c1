// The boss that closes every level: a blinking warning, the flight in from
// above, a life bar at the top of the screen, and once in place a fixed
// attack script on the millisecond clock (aimed streams, fans of clusters, a
// rotating spiral, rings, two laser sequences and transformations that
// change its body picture). The wave director builds it, holds it and tests
// it in the collision pass.
#pragma once

#include "battle/BasePlane.hpp"

#include <cstdint>
#include <string>

namespace engine {
class Layer;
class Sprite;
class SpriteBatchNode;
class Texture2D;
} // namespace engine

struct EnemyAttr;
class PlayerPlane;

class BossOne : public BasePlane {
public:
    // Where the boss and its bullets go on objectLayer.
    static constexpr int kZOrder = 30;
    static constexpr int kTag = 0;
    static constexpr int kBulletBatchZ = 60;
    static constexpr int kBulletBatchTag = 1;
    // The life bar and the warning on the battle layer.
    static constexpr int kLifeBarZ = 200;
    static constexpr int kWarningZ = 300;
    static constexpr int kHudTag = 1;
    static constexpr int kEmitters = 4;
    static constexpr int kSegmentsPerBeam = 7;
    // Laser commands and laserMode values.
    static constexpr int kLaserOff = -1;
    static constexpr int kLaserDiagonal = 0;
    static constexpr int kLaserCross = 1;

    // Builds the boss from its spawn record, adds it to layer (objectLayer)
    // and starts the entry: the warning, the 8 s flight and the 2 s hold.
    // Made with engine::make. Whoever reads it after destory() holds a
    // counted reference (the wave director does).
    BossOne(const EnemyAttr& attr, engine::Layer* objectLayer, PlayerPlane* target);
    ~BossOne() override;
    const char* className() const override { return "BossOne"; }

    // The attack script's clock and the life bar; nothing once dead.
    void update(float dt) override;
    // End of the entry and of each transformation: the next body picture;
    // the first call starts the attack script.
    void finishCall();
    // End of the warning's blink: the life bar appears.
    void removeWarning();
    // Takes the damage whole, also when the boss is already dead.
    void hurt(int damage) override;
    // Removes the boss, its emitters and life bar, and leaves an explosion
    // and three items (gold, repair, bomb) where it was. The boss stays
    // alive while anything holds it.
    void destory() override;
    // mode 1 (the player's plane) is also hit by a shown laser beam; every
    // rectangle is hit by the body box (hitWidth x hitHeight).
    bool intersectsRect(engine::Rect rect, int mode) override;

    // One step of the attack script; sets the gap to the next.
    void shoot();
    // Three bullets in a line aimed from one point at another.
    void shootStyleF(engine::Vec2 from, engine::Vec2 target, engine::Vec2 velocity);
    // Nine clusters of six bullets fanned over 120 degrees.
    void shootStyleS(engine::Vec2 from);
    // 36 bullets in a ring, the first at offset - 90 degrees.
    void shootStyleT(engine::Vec2 from, engine::Vec2 velocity, float offset);
    // One step of the rotating spiral: three bullets, 9 degrees further on.
    void shootStyleFo(engine::Vec2 from, engine::Vec2 velocity);
    // Laser command: kLaserDiagonal or kLaserCross shows the emitters on the
    // first call and the beams from the second; any other switches all off.
    void shootStyleFi(int command);
    // Whether a shown beam touches rect; cuts the touched beam behind the
    // segment it touches.
    bool detectionLight(engine::Rect rect);

    // File name of the body picture on show.
    std::string texture() const;

    // objectLayer; not owned.
    engine::Layer* layer = nullptr;
    // The attack script runs (from the end of the entry on).
    bool isFiring = false;
    // "boss02_1.png" to "boss02_4.png".
    engine::Texture2D* bodyTextures[4] = {};
    // Spiral steps fired so far; never reset.
    std::int32_t spinCount = 0;
    // Calls of finishCall, cycling 1 to 3 once fighting.
    std::int32_t phase = 0;
    // Position in the attack script.
    std::int32_t scriptStep = 0;
    // Millisecond clock of the last script step.
    std::int32_t lastShotTime = 0;
    // Seconds until the next script step.
    float shootInterval = 1;
    // The aiming target; not owned.
    PlayerPlane* player = nullptr;
    // Base speed of the boss's bullets, points per frame.
    engine::Vec2 bulletSpeed;
    // The boss's bullets, on objectLayer; they fly on after the boss falls.
    engine::SpriteBatchNode* bulletBatch = nullptr;
    // Emitter offsets from the body's centre: [0] to [3] diagonal lasers,
    // [4] to [7] cross lasers.
    engine::Vec2 laserPoints[8];
    engine::Sprite* emitters[kEmitters] = {};
    // Behind the body; its origin is the body picture's bottom-left corner.
    engine::Layer* laserLayer = nullptr;
    // The beams are shown and hit.
    bool laserOn = false;
    // The emitters are shown; the next command switches the beams on.
    bool laserArmed = false;
    // Row r is the beam of emitter r, segment 0 at the emitter.
    engine::Sprite* laserSegments[kEmitters][kSegmentsPerBeam] = {};
    // The body hit box.
    float hitWidth = 235;
    float hitHeight = 240;
    // The last laser command.
    std::int32_t laserMode = kLaserDiagonal;
    // blood at construction, for the life bar.
    float maxBlood = 0;
    // The fill and the background of the life bar, on the battle layer.
    engine::Sprite* lifeBar = nullptr;
    engine::Sprite* lifeBarFrame = nullptr;
    // The fill's full size.
    engine::Size lifeBarSize;
    // Shown while the boss enters, on the battle layer.
    engine::Sprite* warningSprite = nullptr;

private:
    // Makes a bullet on bulletBatch and in enemy_Bullet.
    void fire(engine::Vec2 at, engine::Vec2 velocity, int kind, float angle);
    // The three aimed streams of the script's first part.
    void shootStreams();
    // Plays "BossOne" times times on the body, then finishCall.
    void transform(unsigned times);
    // The laser part of a script step: the command until the beams are on,
    // then a fan from the beams' first step on.
    void laserThenFan(int command);
    // Where the emitters stand in laserLayer for a laser set.
    engine::Vec2 emitterPosition(int point) const;
};
