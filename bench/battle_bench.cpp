// One battle frame at scale: every enemy, enemy bullet, player bullet and
// item moved by its own per-frame rule, then the wave director's collision
// pass and item pass, through the game's real classes on the headless
// director; against a flat array of plain structs that applies the same
// rules. 1,000 and 10,000 enemy bullets with 200 player bullets, 50
// enemies and 30 items.
//
// Both sides start from the same random layout. Speeds are kept small and
// the player's plane stands far below the screen, so that during the
// measured frames nothing leaves its field, hits or is collected: every
// frame does the same amount of work and the counts stay what they are.
//
// The falling scenario (10,000 and 60,000 enemy bullets) measures removals:
// the enemy bullets fall in rows through their whole field, one row leaves
// it at the bottom every frame and a new row comes in at the top, so the
// count stays what it is while every frame takes bullets out of the array.
#include "ParkedBattle.hpp"

#include "app/Catalogue.hpp"
#include "app/Globals.hpp"
#include "battle/BaseBullet.hpp"
#include "battle/EnemyBullet.hpp"
#include "battle/EnemyFlight.hpp"
#include "battle/EnemyPlane.hpp"
#include "battle/GameManager.hpp"
#include "battle/HalvexBullet.hpp"
#include "battle/PlayerPlane.hpp"
#include "battle/Props.hpp"
#include "data/APPData.hpp"
#include "data/EnemyAttr.hpp"

#include "engine/Clock.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Layer.hpp"
#include "engine/SpriteBatchNode.hpp"
#include "engine_sdl/SdlRenderDevice.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kWidth = 480;
constexpr float kHeight = 800;
constexpr int kPlayerBullets = 200;
constexpr int kEnemies = 50;
constexpr int kItems = 30;
// Frames run before the measured ones (the items' first push, the bullet
// animations), and the measured frames; within both together nothing may
// leave its field.
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
// Bullets move at most this far a frame: 360 frames take them 270 points,
// less than the 288 and 320 by which an enemy bullet's field passes the
// screen's left and bottom edges.
constexpr float kBulletStep = 0.75f;
// Enemies fly at most this many points a second, 120 points in 360 frames.
constexpr float kEnemySpeed = 20;
const engine::Vec2 kPlaneAt(240, -600);
constexpr float kFrameSeconds = 1.0f / 60;

// Where everything starts; one layout serves both sides.
struct Mover {
    engine::Vec2 position;
    engine::Vec2 speed;
};
struct EnemyStart {
    Mover mover;
    int type;
    int mode;
    float degree;
};
struct ItemStart {
    engine::Vec2 position;
    int kind;
};
struct Layout {
    std::vector<Mover> enemyBullets;
    // Falling: the row of enemy bullets each frame brings in at the top.
    std::vector<Mover> rowAtTheTop;
    std::vector<Mover> playerBullets;
    std::vector<EnemyStart> enemies;
    std::vector<ItemStart> items;
};

Layout makeLayout(int enemyBullets)
{
    std::mt19937 random(2024);
    auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    Layout layout;
    // An enemy bullet's field reaches past the screen's left and bottom
    // edges only: these fly left and down.
    for (int i = 0; i < enemyBullets; ++i)
        layout.enemyBullets.push_back(
            {{uniform(0, kWidth), uniform(0, kHeight)}, {uniform(-kBulletStep, 0), uniform(-kBulletStep, 0)}});
    // Below the enemies, climbing slowly: they never reach them.
    for (int i = 0; i < kPlayerBullets; ++i)
        layout.playerBullets.push_back({{uniform(20, kWidth - 20), uniform(0, 80)}, {0, uniform(0.2f, kBulletStep)}});
    const int modes[] = {0, 2, 3, 6};
    for (int i = 0; i < kEnemies; ++i) {
        const int mode = modes[i % 4];
        // Half of them turn, as curving waves do.
        const float degree = i % 2 == 0 ? uniform(-120, 120) : 0;
        layout.enemies.push_back({{{uniform(40, kWidth - 40), uniform(560, 680)},
                                   {uniform(-kEnemySpeed, kEnemySpeed), uniform(-kEnemySpeed, kEnemySpeed)}},
                                  1 + i % 7,
                                  mode,
                                  degree});
    }
    const int kinds[] = {0, 4, 7, 8, 9, 10};
    for (int i = 0; i < kItems; ++i)
        layout.items.push_back({{uniform(30, kWidth - 30), uniform(200, 500)}, kinds[i % 6]});
    return layout;
}

// The enemy bullet kinds an enemy plane fires, in turn.
constexpr int kEnemyBulletKinds[] = {1, 2, 5, 6, 7, 8, 9, 10};

// Rows kFallStep points apart, falling one row a frame, from the top of an
// enemy bullet's field (the screen's top) to past its bottom (320 points
// below the screen, with 7 more for the bullet's half height).
constexpr float kFallStep = 8;
constexpr int kFallRows = int((kHeight + 0.4f * kHeight + 7) / kFallStep) + 1;

Layout makeFallingLayout(int enemyBullets)
{
    Layout layout = makeLayout(0);
    // Bullets are made with the kinds in turn: with a whole number of turns
    // a row, each column keeps its kind, whose size says when it leaves.
    const int turn = int(std::size(kEnemyBulletKinds));
    const int perRow = std::max(turn, enemyBullets / kFallRows / turn * turn);
    for (int column = 0; column < perRow; ++column)
        layout.rowAtTheTop.push_back({{kWidth * (column + 0.5f) / perRow, kHeight - kFallStep / 2}, {0, -kFallStep}});
    for (int row = 0; row < kFallRows; ++row)
        for (const Mover& top : layout.rowAtTheTop)
            layout.enemyBullets.push_back({top.position - engine::Vec2(0, kFallStep * row), top.speed});
    return layout;
}

// The game's side: a battle layer with its objectLayer, the player's plane,
// the wave director, and everything made by its own constructor.
class RealBattle {
public:
    explicit RealBattle(const Layout& layout)
        : m_rowAtTheTop(layout.rowAtTheTop), m_device(offscreenDevice()), m_battle(*m_device, kPlaneAt)
    {
        engine::Layer* objectLayer = m_battle.objectLayer;
        PlayerPlane* plane = m_battle.plane;
        engine::Layer* battle = m_battle.battle;
        engine::Scene* scene = m_battle.scene;

        for (const EnemyStart& start : layout.enemies) {
            EnemyAttr attr;
            attr.position = start.mover.position;
            attr.speed = start.mover.speed;
            attr.type = start.type;
            attr.bloods = 1000;
            attr.mode = start.mode;
            attr.degree = start.degree;
            attr.shoottime = 1000;
            auto* enemy = engine::make<EnemyPlane>(attr, objectLayer, plane, false);
            objectLayer->addChild(enemy, EnemyPlane::kLayerZ, EnemyPlane::kLayerTag);
            enemy_items->add(enemy);
        }
        m_batch = engine::SpriteBatchNode::create("e_bullets.png");
        objectLayer->addChild(m_batch);
        for (const Mover& start : layout.enemyBullets)
            fire(start);
        for (const Mover& start : layout.playerBullets) {
            auto* bullet = engine::make<HalvexBullet>(battle, start.position, start.speed, HalvexBullet::kStraight, 0,
                                                      0.0f, engine::Vec2());
            plane->bulletBatch->addChild(bullet);
            player_Bullet->add(bullet);
        }
        srand48(7);
        for (const ItemStart& start : layout.items)
            engine::make<Props>(battle, start.position, start.kind, 20);

        // The passes come after every object's own move, as a timer of the
        // last node scheduled.
        auto* passes = engine::Node::create();
        scene->addChild(passes);
        passes->schedule(
            "passes",
            [this](float) {
                m_battle.waveDirector->detection();
                m_battle.waveDirector->detectionProps();
                for (const Mover& start : m_rowAtTheTop)
                    fire(start);
            },
            0);

        engine::Director::instance().runWithScene(scene);
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
    }

    void frame() { m_battle.tick(); }
    // What survived: the counts the benchmark checks stayed whole.
    std::size_t live() const
    {
        return enemy_Bullet->count() + player_Bullet->count() + enemy_items->count() + props->count();
    }

private:
    static std::unique_ptr<engine_sdl::SdlRenderDevice> offscreenDevice()
    {
        std::string error;
        auto device = engine_sdl::SdlRenderDevice::createOffscreen(error);
        if (!device) {
            std::fprintf(stderr, "battle_bench: no offscreen renderer: %s\n", error.c_str());
            std::exit(2);
        }
        return device;
    }
    // Made directly, past the cap on what planes may fire.
    void fire(const Mover& start)
    {
        const int kind = kEnemyBulletKinds[m_fired++ % std::size(kEnemyBulletKinds)];
        auto* bullet = engine::make<EnemyBullet>(start.position, start.speed, kind, 0.0f);
        m_batch->addChild(bullet);
        enemy_Bullet->add(bullet);
    }

    std::vector<Mover> m_rowAtTheTop;
    std::unique_ptr<engine_sdl::SdlRenderDevice> m_device;
    ParkedBattle m_battle;
    engine::SpriteBatchNode* m_batch = nullptr;
    std::size_t m_fired = 0;
};

// The baseline: the same rules over plain structs in flat arrays.
class FlatBattle {
public:
    explicit FlatBattle(const Layout& layout) : m_rowAtTheTop(layout.rowAtTheTop)
    {
        for (const Mover& start : layout.enemyBullets)
            fire(start);
        for (const Mover& start : layout.playerBullets)
            m_playerBullets.push_back(
                {start.position, start.speed, {10, 30}, {-10, -30, kWidth + 20, kHeight + 60}, 2});
        for (const EnemyStart& start : layout.enemies) {
            Enemy enemy;
            enemy.position = start.mover.position;
            enemy.speed = start.mover.speed;
            enemy.size = {64, 64};
            enemy.field = {-64, -64, kWidth + 128, kHeight + 128};
            enemy.mode = start.mode;
            enemy.degree = start.degree;
            enemy.cruise = enemy.speed.x != 0 ? enemy.speed.x : enemy.speed.y;
            enemy.turnRate = start.degree / 180 * 60;
            m_enemies.push_back(enemy);
        }
        srand48(7);
        for (const ItemStart& start : layout.items) {
            Item item;
            item.position = start.position;
            item.kind = start.kind;
            item.size = {42, 42};
            const float limit = start.kind >= Props::kWeaponStraight ? 5 : start.kind >= Props::kMissiles ? 4 : 3;
            const float rx = float(lrand48()) / 2147483648.0f;
            const float ry = float(lrand48()) / 2147483648.0f;
            item.drift = {(2 * rx - 1) * limit, (2 * ry - 1) * limit};
            item.cycling = start.kind == Props::kGem || start.kind >= Props::kWeaponStraight;
            m_items.push_back(item);
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            frame();
    }

    void frame()
    {
        m_nowMs += 1000 / 60;
        for (Enemy& enemy : m_enemies)
            fly(enemy);
        for (Bullet& bullet : m_enemyBullets)
            move(bullet);
        for (Bullet& bullet : m_playerBullets)
            move(bullet);
        for (Item& item : m_items)
            drift(item);
        detection();
        detectionProps();
        for (const Mover& start : m_rowAtTheTop)
            fire(start);
    }
    std::size_t live() const
    {
        return m_enemyBullets.size() + m_playerBullets.size() + m_enemies.size() + m_items.size();
    }

private:
    struct Bullet {
        engine::Vec2 position;
        engine::Vec2 speed;
        engine::Size size;
        engine::Rect field;
        int damage = 0;
        bool isDead = false;
        int enterState = 0;
        engine::Rect box() const { return boxAround(position, size); }
    };
    struct Enemy {
        engine::Vec2 position;
        engine::Vec2 speed;
        engine::Size size;
        engine::Rect field;
        engine::Rect collider;
        int mode = 0;
        float degree = 0;
        float cruise = 0;
        float rotation = 0;
        float turnAngle = 0;
        float turnRate = 0;
        int blood = 1000;
        bool isDead = false;
        int enterState = 0;
    };
    struct Item {
        engine::Vec2 position;
        engine::Vec2 drift;
        engine::Size size;
        int kind = 0;
        bool isDead = false;
        bool cycling = false;
        int counter = 0;
        std::int32_t lastChange = 0;
    };

    void fire(const Mover& start)
    {
        const engine::Rect bulletField(-0.6f * kWidth, -0.4f * kHeight, 1.6f * kWidth, 1.4f * kHeight);
        m_enemyBullets.push_back({start.position, start.speed, {14, 14}, bulletField, 2});
    }
    static engine::Rect boxAround(engine::Vec2 p, engine::Size s)
    {
        return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
    }
    // The field rule: entered once, gone when out again.
    static bool leftField(int& enterState, bool touches)
    {
        if (enterState == 0 && touches) {
            enterState = 1;
            return false;
        }
        return enterState == 1 && !touches;
    }

    static void move(Bullet& bullet)
    {
        if (bullet.isDead)
            return;
        if (leftField(bullet.enterState, bullet.field.intersectsRect(bullet.box()))) {
            bullet.isDead = true;
            return;
        }
        bullet.position = bullet.position + bullet.speed;
    }
    static void fly(Enemy& enemy)
    {
        if (enemy.isDead)
            return;
        if (leftField(enemy.enterState, enemy.field.intersectsRect(boxAround(enemy.position, enemy.size)))) {
            enemy.isDead = true;
            return;
        }
        const EnemyMode& mode = enemyMode(enemy.mode);
        if (enemy.degree != 0) {
            const float step = enemy.turnRate * kFrameSeconds;
            const bool rotation = mode.turning == Turning::Rotation;
            enemy.turnAngle += rotation ? step : -step;
            enemy.rotation -= step;
            const double t = enemy.turnAngle * 3.1415927 / 180;
            enemy.speed = rotation ? engine::Vec2(float(enemy.cruise * std::cos(t)), float(enemy.cruise * std::sin(t)))
                                   : engine::Vec2(float(enemy.cruise * std::sin(t)), float(enemy.cruise * std::cos(t)));
        }
        if (mode.drifts)
            enemy.speed.x *= kSideDrag;
        enemy.position = enemy.position + enemy.speed * kFrameSeconds;
    }
    void drift(Item& item) const
    {
        if (item.isDead)
            return;
        const float w = item.size.width;
        const float h = item.size.height;
        if ((item.position.x > kWidth - w / 2 && item.drift.x > 0) || (item.position.x < w / 2 && item.drift.x < 0))
            item.drift.x *= -0.5f;
        if ((item.position.y > kHeight - h / 2 && item.drift.y > 0) || (item.position.y < h / 2 && item.drift.y < 0))
            item.drift.y *= -0.5f;
        item.position = item.position + item.drift;
        if (item.cycling && m_nowMs - item.lastChange > 4999) {
            item.kind = item.kind >= 10 ? 10 + item.counter % 3 : (item.counter + 1) % 4;
            item.counter += item.kind >= 10 ? 1 : 2;
            item.lastChange = m_nowMs;
        }
    }

    void detection()
    {
        const engine::Rect planeBox(kPlaneAt.x - 18.5f, kPlaneAt.y - 28, 40, 64);
        for (Enemy& enemy : m_enemies) {
            enemy.collider = boxAround(enemy.position, enemy.size);
            for (Bullet& bullet : m_playerBullets) {
                if (bullet.isDead || enemy.isDead || !enemy.collider.intersectsRect(bullet.box()))
                    continue;
                const int dealt = std::min(bullet.damage, enemy.blood);
                enemy.blood -= bullet.damage;
                enemy.isDead = enemy.blood <= 0;
                bullet.isDead = true;
                m_score += 28 * dealt + (enemy.isDead ? 150 : 0);
            }
            if (!enemy.isDead && enemy.collider.intersectsRect(planeBox)) {
                const int dealt = std::max(0, std::min(enemy.blood, m_planeBlood));
                enemy.blood -= dealt;
                enemy.isDead = enemy.blood <= 0;
                m_planeBlood -= dealt;
                m_score += 22 * dealt;
            }
        }
        // Once a pass, as a flat program would.
        std::erase_if(m_playerBullets, [](const Bullet& b) { return b.isDead; });
        std::erase_if(m_enemies, [](const Enemy& e) { return e.isDead; });
        for (Bullet& bullet : m_enemyBullets)
            if (!bullet.isDead && planeBox.intersectsRect(bullet.box()))
                bullet.isDead = true;
        std::erase_if(m_enemyBullets, [](const Bullet& b) { return b.isDead; });
    }
    void detectionProps()
    {
        const engine::Rect planeBox(kPlaneAt.x - 18.5f, kPlaneAt.y - 28, 40, 64);
        for (Item& item : m_items)
            if (!item.isDead && planeBox.intersectsRect(boxAround(item.position, item.size)))
                item.isDead = true;
        std::erase_if(m_items, [](const Item& i) { return i.isDead; });
    }

    std::vector<Mover> m_rowAtTheTop;
    std::vector<Bullet> m_enemyBullets;
    std::vector<Bullet> m_playerBullets;
    std::vector<Enemy> m_enemies;
    std::vector<Item> m_items;
    std::int32_t m_nowMs = 0;
    int m_score = 0;
    int m_planeBlood = 20;
};

// The live count must stay what it was: in the still scenario nothing
// leaves, in the falling one a row comes in for each row that leaves.
template <class Battle>
void runFrames(benchmark::State& state, const Layout& layout)
{
    Battle battle(layout);
    const std::size_t live = battle.live();
    for (auto _ : state)
        battle.frame();
    if (battle.live() != live)
        state.SkipWithError("the battle's live objects changed in number during the measured frames");
    state.SetItemsProcessed(state.iterations() * std::int64_t(layout.enemyBullets.size()));
    state.counters["enemy_bullets"] = double(layout.enemyBullets.size());
}

void BM_BattleFrameGameClasses(benchmark::State& state)
{
    runFrames<RealBattle>(state, makeLayout(int(state.range(0))));
}
void BM_BattleFrameFlatArrays(benchmark::State& state)
{
    runFrames<FlatBattle>(state, makeLayout(int(state.range(0))));
}
void BM_FallingBulletsGameClasses(benchmark::State& state)
{
    runFrames<RealBattle>(state, makeFallingLayout(int(state.range(0))));
}
void BM_FallingBulletsFlatArrays(benchmark::State& state)
{
    runFrames<FlatBattle>(state, makeFallingLayout(int(state.range(0))));
}

// 0 enemy bullets shows what the rest of the field costs.
void enemyBulletCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(0)->Arg(1000)->Arg(10000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
}

void fallingCounts(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(60000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BattleFrameGameClasses)->Apply(enemyBulletCounts);
BENCHMARK(BM_BattleFrameFlatArrays)->Apply(enemyBulletCounts);
BENCHMARK(BM_FallingBulletsGameClasses)->Apply(fallingCounts);
BENCHMARK(BM_FallingBulletsFlatArrays)->Apply(fallingCounts);

} // namespace

BENCHMARK_MAIN();
