// The autoplay pilot against hazards placed by hand in a battle with the
// plane alone, each case once flown by the pilot and once with the plane
// never steered (which the hazard must then hit, or the case proves
// nothing); and a whole level flown both ways.
#include "LevelRun.hpp"

#include "host/BattleOnStage.hpp"

#include "app/Globals.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Layer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace host {
namespace {

// Frames the hazards are given to reach the plane.
constexpr int kFlightFrames = 150;

using Placement = std::function<void(GameScene& battle, engine::Vec2 plane)>;

void bullet(GameScene& battle, engine::Vec2 at, engine::Vec2 speed)
{
    // Kind 4, three points a hit, flying at the speed given.
    auto* shot = engine::make<EnemyBullet>(at, speed, 4, 0.0f);
    battle.objectLayer->addChild(shot);
    enemy_Bullet->add(shot);
}

void column(GameScene& battle, engine::Vec2 plane)
{
    for (int i = 0; i < 5; ++i)
        bullet(battle, plane + engine::Vec2(0, 250 + 30.0f * i), {0, -6});
}

void sideStream(GameScene& battle, engine::Vec2 plane)
{
    for (int i = 0; i < 4; ++i)
        bullet(battle, plane + engine::Vec2(-260 - 30.0f * i, 4), {6, 0});
}

// A row across the whole screen but for one gap away from the plane.
void rowWithGap(GameScene& battle, engine::Vec2 plane)
{
    const float gap = plane.x > 240 ? plane.x - 150 : plane.x + 150;
    for (float x = 10; x < 480; x += 30)
        if (std::abs(x - gap) > 60)
            bullet(battle, {x, plane.y + 220}, {0, -4});
}

// A plane too tough to be shot down on the way, diving at the plane.
void diver(GameScene& battle, engine::Vec2 plane)
{
    EnemyAttr attr;
    attr.position = plane + engine::Vec2(0, 450);
    attr.speed = engine::Vec2(0, -240);
    attr.type = 1;
    attr.bloods = 2000;
    attr.mode = 4;
    auto* enemy = engine::make<EnemyPlane>(attr, battle.objectLayer, battle.playerPlane, false);
    battle.objectLayer->addChild(enemy, EnemyPlane::kLayerZ, EnemyPlane::kLayerTag);
    enemy_items->add(enemy);
}

// Shield and life together, 0 once the plane is destroyed.
int lifeOf(const PlayerPlane& plane)
{
    return plane.isDead ? 0 : plane.blood + std::max(0, plane.shieldPoints);
}

// The life the plane loses to the hazards, from a quiet battle where it has
// stopped blinking and taken its first shield hit; a plane destroyed loses
// what it had left.
int lifeLost(const Placement& place, bool steered)
{
    harness::LevelRun run(1, steered, 1, CB_HOST_FIXTURES "/quiet.xml");
    const auto plane = [] { return battleOnStage() ? battleOnStage()->playerPlane : nullptr; };
    while (!plane() || !battleOnStage()->isStarted || plane()->isInvincible)
        run.frame();
    // The very first shield takes one hit of anything: spent here, so that
    // every hit below counts.
    plane()->hurt(1);
    for (int i = 0; i < 30; ++i)
        run.frame();
    place(*battleOnStage(), plane()->getPosition());
    int lost = 0;
    for (int i = 0; i < kFlightFrames; ++i) {
        const int before = lifeOf(*plane());
        run.frame();
        lost += std::max(0, before - lifeOf(*plane()));
    }
    return lost;
}

// One game at a time: the engine is one per process.
BattleFigures playLevel(int level, bool steered)
{
    harness::LevelRun run(level, steered);
    return run.playToResults();
}

TEST(Autopilot, DodgesWhatWouldHitAStillPlane)
{
    const struct {
        const char* name;
        Placement place;
    } cases[] = {
        {"a column falling on the plane", column},
        {"a stream from the side", sideStream},
        {"a row with one gap", rowWithGap},
        {"a plane diving at it", diver},
    };
    for (const auto& c : cases) {
        EXPECT_GT(lifeLost(c.place, false), 0) << c.name << " misses a plane that is never steered";
        EXPECT_EQ(lifeLost(c.place, true), 0) << c.name;
    }
}

TEST(Autopilot, DiesLessOftenThanAPlaneThatIsNeverSteered)
{
    // Either way the level is won: the results come only after the boss's
    // fall.
    EXPECT_LT(playLevel(6, true).deaths, playLevel(6, false).deaths);
}

} // namespace
} // namespace host
