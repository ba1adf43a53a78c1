#include "engine/Scheduler.hpp"

#include "engine/Action.hpp"
#include "engine/Log.hpp"

#include "WalkGuard.hpp"

#include <algorithm>

namespace engine {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

// The time beyond the due time, counted towards the next fire. Intervals of
// whole frames leave a few ulps of float noise here; that counts as nothing,
// or it would pile up over a long run and move 0.05 s off every third frame.
// The remainder stays below the next interval, so a timer faster than the
// frame fires once per frame without its arrears growing.
float remainderAfterFire(float elapsed, float due, float next)
{
    const float rest = elapsed - due;
    return rest < kTimeTolerance ? 0.0f : std::min(rest, next);
}

} // namespace

Scheduler::~Scheduler()
{
    // Taken out first: a callback's captures may hold the last reference to
    // a node, whose destructor then comes back here.
    std::vector<Update> updates;
    std::vector<Timer> timers;
    updates.swap(m_updates);
    timers.swap(m_timers);
    m_liveCounts.clear();
    m_pausedTargets.clear();
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                         unsigned repeat, float delay, bool paused)
{
    if (!target || !callback) {
        log(LogLevel::Error, "Scheduler", "timer \"%s\" without %s ignored", key.c_str(),
            target ? "a callback" : "a target");
        return;
    }
    if (paused)
        pauseTarget(target);
    interval = std::max(0.0f, interval);
    delay = std::max(0.0f, delay);
    auto shared = std::make_shared<TimerCallback>(std::move(callback));
    const std::size_t index = findTimer(target, key);
    if (index != npos) {
        Timer& timer = m_timers[index];
        timer.callback = std::move(shared);
        timer.interval = interval;
        timer.repeatsLeft = repeat;
        if (timer.inDelay) {
            timer.delay = delay;
            timer.inDelay = delay > 0;
        }
        return;
    }
    m_timers.push_back(Timer{target, key, std::move(shared), interval, delay, repeat, 0.0f, delay > 0, false});
    ++m_liveCounts[target];
}

void Scheduler::unschedule(Ref* target, const std::string& key)
{
    const std::size_t index = findTimer(target, key);
    if (index == npos)
        return;
    retire(target, m_timers[index].dead, m_timers[index].callback);
    compact(false);
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const
{
    return findTimer(target, key) != npos;
}

void Scheduler::unscheduleAllTimers(Ref* target)
{
    if (m_liveCounts.count(target) == 0)
        return;
    retireAll(target, false);
    compact(false);
}

void Scheduler::scheduleUpdate(Ref* target, TimerCallback callback, bool paused)
{
    if (!target || !callback) {
        log(LogLevel::Error, "Scheduler", "scheduleUpdate without %s ignored", target ? "a callback" : "a target");
        return;
    }
    if (paused)
        pauseTarget(target);
    auto shared = std::make_shared<TimerCallback>(std::move(callback));
    const std::size_t index = findUpdate(target);
    if (index != npos) {
        m_updates[index].callback = std::move(shared);
        return;
    }
    m_updates.push_back(Update{target, std::move(shared), false});
    ++m_liveCounts[target];
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    const std::size_t index = findUpdate(target);
    if (index == npos)
        return;
    retire(target, m_updates[index].dead, m_updates[index].callback);
    compact(false);
}

void Scheduler::unscheduleAll(Ref* target)
{
    m_pausedTargets.erase(target);
    if (m_liveCounts.count(target) == 0)
        return;
    retireAll(target, true);
    compact(false);
}

void Scheduler::pauseTarget(Ref* target)
{
    m_pausedTargets.insert(target);
}

void Scheduler::resumeTarget(Ref* target)
{
    m_pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    return m_pausedTargets.count(target) > 0;
}

void Scheduler::update(float dt)
{
    if (m_updating) {
        log(LogLevel::Error, "Scheduler", "update called from inside a callback; ignored");
        return;
    }
    m_updating = true;
    {
        detail::WalkGuard walking(m_walkDepth);
        // Counted before anything runs: what the callbacks schedule waits
        // for the next frame. Entries are reached by index because
        // scheduling may move the vectors.
        const std::size_t updates = m_updates.size();
        const std::size_t timers = m_timers.size();
        for (std::size_t i = 0; i < updates; ++i)
            runUpdate(i, dt);
        for (std::size_t i = 0; i < timers; ++i)
            runTimer(i, dt);
    }
    m_updating = false;
    compact(true);
}

void Scheduler::runUpdate(std::size_t index, float dt)
{
    const Update& update = m_updates[index];
    if (update.dead || isTargetPaused(update.target))
        return;
    const SharedCallback callback = update.callback;
    // The callback may remove or destroy its own target.
    RefPtr<Ref> keepTarget(update.target);
    (*callback)(dt);
}

void Scheduler::runTimer(std::size_t index, float dt)
{
    Timer& timer = m_timers[index];
    if (timer.dead || isTargetPaused(timer.target))
        return;
    timer.elapsed += dt;
    const float due = timer.inDelay ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeTolerance < due)
        return;
    const float sinceLastFire = timer.elapsed;
    timer.elapsed = remainderAfterFire(timer.elapsed, due, timer.interval);
    timer.inDelay = false;
    const SharedCallback callback = timer.callback;
    RefPtr<Ref> keepTarget(timer.target);
    // A last fire ends the timer before its callback runs, so the callback
    // may schedule the same key afresh.
    if (timer.repeatsLeft == 0)
        retire(timer.target, timer.dead, timer.callback);
    else if (timer.repeatsLeft != kRepeatForever)
        --timer.repeatsLeft;
    (*callback)(sinceLastFire);
}

std::size_t Scheduler::findTimer(const Ref* target, const std::string& key) const
{
    if (m_liveCounts.count(target) == 0)
        return npos;
    for (std::size_t i = 0; i < m_timers.size(); ++i)
        if (m_timers[i].target == target && !m_timers[i].dead && m_timers[i].key == key)
            return i;
    return npos;
}

std::size_t Scheduler::findUpdate(const Ref* target) const
{
    if (m_liveCounts.count(target) == 0)
        return npos;
    for (std::size_t i = 0; i < m_updates.size(); ++i)
        if (m_updates[i].target == target && !m_updates[i].dead)
            return i;
    return npos;
}

void Scheduler::retireAll(const Ref* target, bool updatesToo)
{
    // By index: a dropped callback may destroy a node, which unschedules
    // its own timers, or schedules new ones, while this walk goes on.
    // The walks end as soon as the target has nothing left: nodes mostly
    // die in the order they were made, so their entries come early.
    detail::WalkGuard walking(m_walkDepth);
    const std::size_t index = updatesToo ? findUpdate(target) : npos;
    if (index != npos)
        retire(target, m_updates[index].dead, m_updates[index].callback);
    for (std::size_t i = 0; i < m_timers.size() && m_liveCounts.count(target) > 0; ++i)
        if (m_timers[i].target == target && !m_timers[i].dead)
            retire(target, m_timers[i].dead, m_timers[i].callback);
}

void Scheduler::retire(const Ref* target, bool& dead, SharedCallback& callback)
{
    dead = true;
    ++m_deadCount;
    auto count = m_liveCounts.find(target);
    if (count != m_liveCounts.end() && --count->second == 0)
        m_liveCounts.erase(count);
    // Dropped last, as dead and callback may be gone by then: the captures
    // may hold the last reference to a node, whose destructor comes back
    // here. A callback that is running is kept alive by its caller's copy.
    SharedCallback dropped = std::move(callback);
}

void Scheduler::compact(bool always)
{
    // Never under a walk of the lists, which go by index. Outside a frame
    // only once dead entries are half the lists, so that unscheduling many
    // timers one by one stays linear.
    const std::size_t total = m_updates.size() + m_timers.size();
    if (m_walkDepth > 0 || m_deadCount == 0 || (!always && m_deadCount * 2 < total))
        return;
    std::erase_if(m_updates, [](const Update& update) { return update.dead; });
    std::erase_if(m_timers, [](const Timer& timer) { return timer.dead; });
    m_deadCount = 0;
}

} // namespace engine
