#include "host/Autopilot.hpp"

#include "host/BattleOnStage.hpp"
#include "host/FlightPlan.hpp"
#include "host/InputFeed.hpp"

#include "app/Globals.hpp"
#include "battle/GameScene.hpp"
#include "battle/PlayerPlane.hpp"

#include <cmath>

namespace host {

namespace {

// The finger goes down in the middle of the screen, well away from the
// battle's buttons, and is put down there again whenever it would stray
// further than this from the middle.
constexpr float kFingerRoamX = 100;
constexpr float kFingerRoamY = 200;

// The bomb goes off when bullets that no movement avoids would cost at
// least this much.
constexpr float kBombLeastHarm = 2;
// The plane transforms with a full gauge once this many enemies are about,
// or for the boss.
constexpr std::size_t kTransformCrowd = 3;
constexpr int kFullEnergy = 9;

engine::Vec2 fingerHome()
{
    return {m_winSize.width / 2, m_winSize.height / 2};
}

bool strays(engine::Vec2 finger)
{
    const engine::Vec2 home = fingerHome();
    return std::abs(finger.x - home.x) > kFingerRoamX || std::abs(finger.y - home.y) > kFingerRoamY;
}

} // namespace

Autopilot::Autopilot(InputFeed& inputs) : m_inputs(inputs) {}

Autopilot::~Autopilot() = default;

void Autopilot::beforeFrame(std::int64_t nowMs)
{
    m_nowMs = nowMs;
    GameScene* battle = battleOnStage();
    if (battle != m_battle.get()) {
        liftFinger();
        m_reader.forget();
        m_battle = battle;
    }
    if (!battle)
        return;
    const bool flying = battle->isStarted && CurrentTag == kTagPlaying && !battle->playerPlane->isDead;
    if (!flying) {
        liftFinger();
        m_reader.forget();
        return;
    }
    fly(*battle);
}

void Autopilot::fly(GameScene& battle)
{
    const FieldView view = m_reader.read(battle);
    const FlightPlan plan = planFlight(view, chooseGoal(view));
    // Once the boss has fallen only the items are left to fetch.
    if (battle.runState == kBattleRunning)
        pressButtons(battle, view, plan.imminentHarm);
    steer(plan.step);
}

void Autopilot::pressButtons(const GameScene& battle, const FieldView& view, float imminentHarm)
{
    const PlayerPlane& plane = *battle.playerPlane;
    // The button hands out bombs when there are none; the pilot only
    // drops the ones it has.
    if (imminentHarm >= kBombLeastHarm && bombCounts > 0 && !plane.isInvincible)
        press(engine::KeyCode::Space);
    // A press with a gauge short of full would only fill it, and the
    // transformation ends the blinking that shields a plane back in play.
    const bool worthIt = view.boss || view.targets.size() >= kTransformCrowd;
    if (worthIt && plane.energy == kFullEnergy && !plane.isTransformed && !plane.isInvincible)
        press(engine::KeyCode::T);
}

void Autopilot::steer(engine::Vec2 step)
{
    if (m_fingerDown && strays(m_finger + step))
        liftFinger();
    if (!m_fingerDown) {
        m_finger = fingerHome();
        deliver(Touch{Touch::Phase::Down, m_finger});
        m_fingerDown = true;
    }
    if (step.x == 0 && step.y == 0)
        return;
    m_finger = m_finger + step;
    deliver(Touch{Touch::Phase::Move, m_finger});
}

void Autopilot::liftFinger()
{
    if (!m_fingerDown)
        return;
    deliver(Touch{Touch::Phase::Up, m_finger});
    m_fingerDown = false;
}

void Autopilot::deliver(const Input& input)
{
    m_inputs.deliver(input, m_nowMs);
}

void Autopilot::press(engine::KeyCode key)
{
    deliver(KeyChange{key, true});
    deliver(KeyChange{key, false});
}

} // namespace host
