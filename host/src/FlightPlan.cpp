#include "host/FlightPlan.hpp"

#include "battle/BattleGeometry.hpp"

#include "engine/PortableMath.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace host {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// The longest step the pilot's finger makes in one frame, in points.
constexpr float kPilotStep = 8;
// How many frames ahead it looks.
constexpr float kPilotHorizon = 40;
// Room the pilot keeps around the plane's collider.
constexpr float kMargin = 1;
// How a foreseen touch weighs against a point of distance from the goal.
constexpr float kDangerWeight = 30;
// Touches within this many frames are what the plan can no longer avoid.
constexpr float kImminentFrames = 8;
// The directions tried, and the slower of the two speeds in each.
constexpr int kDirections = 16;
constexpr float kSlowStep = kPilotStep / 3;

// Near the edges there is less room to dodge: each point closer than this
// to one costs as much as this many points of distance from the goal.
constexpr float kEdgeRoom = 60;
constexpr float kEdgeWeight = 1;

// Where the pilot waits when there is nothing to do, above the bottom edge.
constexpr float kRestHeight = 100;
// How far below an enemy the pilot flies, and the highest it goes for one.
constexpr float kBelowEnemy = 300;
constexpr float kHighestUnderEnemy = 300;
// Items nearer than this are fetched even while enemies are about.
constexpr float kFetchDistance = 250;
// An item this much further away is worth half as much.
constexpr float kFetchFalloff = 200;

float length(engine::Vec2 v)
{
    return float(engine::portable::hypot(v.x, v.y));
}

// Unit steps in the directions tried, counter-clockwise from the right.
const std::array<engine::Vec2, kDirections>& directions()
{
    static const std::array<engine::Vec2, kDirections> units = [] {
        std::array<engine::Vec2, kDirections> made;
        for (int i = 0; i < kDirections; ++i) {
            const double angle = degreesToRadians(360.0 * i / kDirections);
            made[i] = engine::Vec2(float(engine::portable::cos(angle)), float(engine::portable::sin(angle)));
        }
        return made;
    }();
    return units;
}

// One straight stretch of the plane's flight: it stands at start at time
// from and moves at velocity until time to.
struct Leg {
    float from;
    float to;
    engine::Vec2 start;
    engine::Vec2 velocity;
};

float timeToEdge(float at, float velocity, float low, float high)
{
    if (velocity > 0)
        return std::max(0.0f, (high - at) / velocity);
    if (velocity < 0)
        return std::max(0.0f, (low - at) / velocity);
    return kNever;
}

// A steady movement cut where the steering limits stop it along an axis;
// at most three legs.
int legsOf(const FieldView& view, engine::Vec2 velocity, std::array<Leg, 3>& legs)
{
    const engine::Rect& range = view.planeRange;
    engine::Vec2 at = view.plane;
    engine::Vec2 v = velocity;
    float t = 0;
    int count = 0;
    while (count < 3) {
        const float tx = timeToEdge(at.x, v.x, range.minX(), range.maxX());
        const float ty = timeToEdge(at.y, v.y, range.minY(), range.maxY());
        const float end = std::min(kPilotHorizon, t + std::min(tx, ty));
        legs[count++] = {t, end, at, v};
        if (end >= kPilotHorizon)
            break;
        at = at + v * (end - t);
        if (t + tx <= end)
            v.x = 0;
        if (t + ty <= end)
            v.y = 0;
        t = end;
    }
    return count;
}

// Narrows [low, high] to the times s at which |offset + rate s| <= reach.
bool narrow(float offset, float rate, float reach, float& low, float& high)
{
    if (rate == 0)
        return std::fabs(offset) <= reach;
    float first = (-reach - offset) / rate;
    float last = (reach - offset) / rate;
    if (first > last)
        std::swap(first, last);
    low = std::max(low, first);
    high = std::min(high, last);
    return low <= high;
}

// The times [first, last] of the leg in which the plane touches the
// hazard; false when it does not.
bool touchOnLeg(const FieldView& view, const Leg& leg, const MovingBox& hazard, float& first, float& last)
{
    const engine::Vec2 reach = view.colliderHalf + hazard.half + engine::Vec2(kMargin, kMargin);
    const engine::Vec2 offset = leg.start + view.colliderOffset - (hazard.centre + hazard.velocity * leg.from);
    const engine::Vec2 rate = leg.velocity - hazard.velocity;
    float low = 0;
    float high = leg.to - leg.from;
    if (!narrow(offset.x, rate.x, reach.x, low, high) || !narrow(offset.y, rate.y, reach.y, low, high))
        return false;
    first = leg.from + low;
    last = leg.from + high;
    return true;
}

// Whether the hazard can come near the plane within the horizon at all.
bool withinReach(const FieldView& view, const MovingBox& hazard)
{
    const engine::Vec2 gap = hazard.centre - (view.plane + view.colliderOffset);
    const float apart = std::max(std::fabs(gap.x) - hazard.half.x - view.colliderHalf.x,
                                 std::fabs(gap.y) - hazard.half.y - view.colliderHalf.y);
    return apart <= (length(hazard.velocity) + kPilotStep) * kPilotHorizon + kMargin;
}

// A touch foreseen at frame t weighs less the later it comes.
float weightAt(float t)
{
    const float left = (kPilotHorizon - t) / kPilotHorizon;
    return left * left;
}

// The weight of every frame from first to last together.
float weightOver(float first, float last)
{
    const auto cube = [](float t) {
        const float left = (kPilotHorizon - t) / kPilotHorizon;
        return left * left * left;
    };
    return kPilotHorizon / 3 * (cube(first) - cube(last));
}

struct Risk {
    float weighted = 0;
    float imminent = 0;
};

Risk riskOf(const FieldView& view, engine::Vec2 velocity, const std::vector<const Hazard*>& near)
{
    std::array<Leg, 3> legs;
    const int count = legsOf(view, velocity, legs);
    Risk risk;
    for (const Hazard* hazard : near) {
        bool touched = false;
        for (int i = 0; i < count; ++i) {
            float first = 0;
            float last = 0;
            if (!touchOnLeg(view, legs[i], hazard->box, first, last))
                continue;
            if (!touched) {
                risk.weighted += hazard->harm * weightAt(first);
                if (first <= kImminentFrames && hazard->bombable)
                    risk.imminent += hazard->harm;
                touched = true;
            }
            if (!hazard->lingers)
                break;
            // Every further frame of the touch is one more hit.
            risk.weighted += hazard->harm * weightOver(first, last);
        }
    }
    return risk;
}

engine::Vec2 clampedInto(const engine::Rect& range, engine::Vec2 p)
{
    return {std::clamp(p.x, range.minX(), range.maxX()), std::clamp(p.y, range.minY(), range.maxY())};
}

float crowding(const engine::Rect& range, engine::Vec2 p)
{
    const float nearest =
        std::min(std::min(p.x - range.minX(), range.maxX() - p.x), std::min(p.y - range.minY(), range.maxY() - p.y));
    return kEdgeWeight * std::max(0.0f, kEdgeRoom - nearest);
}

} // namespace

engine::Vec2 chooseGoal(const FieldView& view)
{
    const engine::Rect& range = view.planeRange;
    const engine::Vec2 plane = view.plane + view.colliderOffset;

    const Pickup* fetch = nullptr;
    float fetchScore = 0;
    for (const Pickup& pickup : view.pickups) {
        const float score = pickup.worth / (1 + length(pickup.box.centre - plane) / kFetchFalloff);
        if (score > fetchScore) {
            fetch = &pickup;
            fetchScore = score;
        }
    }

    const MovingBox* target = nullptr;
    for (const MovingBox& candidate : view.targets) {
        if (candidate.centre.y <= plane.y)
            continue;
        if (!target || std::fabs(candidate.centre.x - plane.x) < std::fabs(target->centre.x - plane.x))
            target = &candidate;
    }

    if (fetch && (!target || length(fetch->box.centre - plane) < kFetchDistance)) {
        // Where the item will be by the time the plane gets there.
        const float frames = std::min(length(fetch->box.centre - plane) / kPilotStep, kPilotHorizon);
        return clampedInto(range, fetch->box.centre + fetch->box.velocity * frames - view.colliderOffset);
    }
    const float rest = range.minY() + kRestHeight;
    if (view.boss)
        return clampedInto(range, {view.boss->centre.x - view.colliderOffset.x, rest});
    if (!target)
        return clampedInto(range, {range.minX() + range.size.width / 2, rest});
    const float height = std::clamp(target->centre.y - kBelowEnemy, rest, kHighestUnderEnemy);
    return clampedInto(range, {target->centre.x - view.colliderOffset.x, height});
}

FlightPlan planFlight(const FieldView& view, engine::Vec2 goal)
{
    std::vector<const Hazard*> near;
    for (const Hazard& hazard : view.hazards)
        if (withinReach(view, hazard.box))
            near.push_back(&hazard);

    // Standing still, straight to the goal, and a fan of directions at two
    // speeds, in a fixed order so that ties always go the same way.
    std::vector<engine::Vec2> steps{{0, 0}};
    const engine::Vec2 toGoal = goal - view.plane;
    if (const float distance = length(toGoal); distance > 0)
        steps.push_back(toGoal * (std::min(distance, kPilotStep) / distance));
    for (const float speed : {kPilotStep, kSlowStep})
        for (const engine::Vec2 direction : directions())
            steps.push_back(direction * speed);

    FlightPlan best;
    float bestCost = kNever;
    for (const engine::Vec2 step : steps) {
        const Risk risk = riskOf(view, step, near);
        const engine::Vec2 next = clampedInto(view.planeRange, view.plane + step);
        const float cost = kDangerWeight * risk.weighted + length(next - goal) + crowding(view.planeRange, next);
        if (cost < bestCost) {
            bestCost = cost;
            best = {step, risk.imminent};
        }
    }
    return best;
}

} // namespace host
