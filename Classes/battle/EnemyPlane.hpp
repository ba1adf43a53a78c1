// An ordinary enemy of the battle, built from one spawn record of the level
// file: its picture by type and level, its flight (free, turning, drifting
// or along a scripted path), its volleys, its hit boxes, and its end, shot
// down with an explosion and items or flown away without either.
#pragma once

#include "battle/BasePlane.hpp"
#include "battle/EnemyTypes.hpp"

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

#include <cstdint>
#include <span>

namespace engine {
class Layer;
class SpriteBatchNode;
} // namespace engine

struct EnemyAttr;
class PlayerPlane;

class EnemyPlane : public BasePlane {
public:
    // Where the wave director puts a plane on objectLayer.
    // The life of a record's plane in a level (1-based): the record's
    // bloods in level 1, a tenth more for each level after it.
    static std::int32_t levelLife(std::int32_t bloods, std::int32_t level);

    static constexpr int kLayerZ = 40;
    static constexpr int kLayerTag = 55;
    // The plane's bullet batch on objectLayer.
    static constexpr int kBulletBatchZ = 60;
    static constexpr int kBulletBatchTag = 1;

    // battleObjects is the battle's objectLayer, target the plane it aims
    // at; lastOfGroup (the last plane of a wave group) drops a bonus. The
    // plane moves and fires from the start. Made with engine::make; the
    // caller adds it to battleObjects and to enemy_items.
    EnemyPlane(const EnemyAttr& attr, engine::Layer* battleObjects, PlayerPlane* target, bool lastOfGroup);
    const char* className() const override { return "EnemyPlane"; }

    // Field test, then the free flight of the mode (path modes are moved by
    // their path only); nothing once dead.
    void update(float dt) override;
    // Explosion and items when shot down (not for type 0 or a plane that
    // flew away), then the base removal. The bullet batch stays on layer
    // while its bullets fly and goes with the last of them, so that the
    // layer of a long level does not fill with empty batches.
    void destory() override;
    // Takes damage while blood is above 0; dead at 0 or less.
    void hurt(int damage) override;

    // Volley timer: one volley of the mode's pattern.
    void shootBullet(float dt);
    // Strip timer: the next frame of a five-frame strip, held on the last.
    void changeTextureRect(float dt);
    // Turning step of mode 2: the movement follows (cos, sin) of turnAngle.
    void changeRotationSpeed(float step);
    // Turning step of every other free-flight mode: (sin, cos) of turnAngle.
    void changeRotateSpeed(float step);
    // The picture of a type in the current level.
    void initTexture(int type);
    // Recomputes colliderRect and the part boxes of the type.
    void updateRect();
    // The entries of partRects that the type's shape sets; the empty ones
    // left at the origin are no part of any plane.
    std::span<const engine::Rect> partBoxes() const;
    // The collision pass's hit test for player bullets and the player's
    // plane: colliderRect and the part boxes.
    bool intersectsRect(engine::Rect rect);
    // The base test (always false) stays reachable beside the own one.
    using BasePlane::intersectsRect;
    // The default collider box overlaps or touches fieldRect.
    bool enterCollider() const;

    // objectLayer: the plane, its explosion and its bullet batch go on it,
    // its items on its parent. Not owned.
    engine::Layer* layer = nullptr;
    // This plane's bullets, on "e_bullets.png". Held, since it may leave the
    // layer before the plane is freed.
    engine::RefPtr<engine::SpriteBatchNode> bulletBatch;
    // 0 until the collider has first touched fieldRect, then 1.
    std::int32_t enterState = 0;
    // Flew out of its field after entering: no explosion, no items.
    bool leftField = false;
    engine::Rect colliderRect;
    std::int32_t mode = 0;
    // The mode has a path: only the path moves the plane.
    bool followsPath = false;
    // The last plane of its wave group: a bonus item instead of a gem.
    bool dropsBonus = false;
    // Points per frame, handed to every bullet.
    engine::Vec2 bulletSpeed;
    // The aiming target. Not owned.
    PlayerPlane* player = nullptr;
    // Seconds between volleys.
    float shootTime = 0;
    // Turn amount of the record; 0: the plane does not turn.
    float degree = 0;
    // Signed speed while turning: speed.x if not 0, else speed.y.
    float cruiseSpeed = 0;
    // Sprite rotation kept while turning, clockwise degrees.
    float rotationAngle = 0;
    // Movement angle accumulated by turning, degrees.
    float turnAngle = 0;
    // Degrees per second.
    float turnRate = 0;
    // Volleys fired so far.
    std::int32_t shotCount = 0;
    // Where the plane lives: the screen enlarged by the plane's size.
    engine::Rect fieldRect;
    // Extra hit boxes of the large types.
    engine::Rect partRects[kMostParts];
    // Frame 0 to 4 shown of a five-frame strip.
    std::int32_t stripFrame = 0;
};
