#include "engine/Scheduler.hpp"

#include "engine/Action.hpp"
#include "engine/Log.hpp"

#include <algorithm>
#include <utility>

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
    clear();
}

void Scheduler::schedule(Ref* target, const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                         float delay, bool paused)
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
    auto fresh = std::make_unique<TimerCallback>(std::move(callback));
    const std::size_t index = findTimer(target, key);
    if (index != npos) {
        Timer& timer = m_timers[index];
        Callback old = std::exchange(timer.callback, std::move(fresh));
        timer.interval = interval;
        timer.repeatsLeft = repeat;
        if (timer.delay > 0)
            timer.delay = delay;
        drop(std::move(old));
        return;
    }
    TargetState& state = m_targets.stateOf(target);
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = std::move(fresh);
    timer.interval = interval;
    timer.delay = delay;
    timer.repeatsLeft = repeat;
    m_timers.add(std::move(timer), state.timers, state.paused);
}

void Scheduler::unschedule(Ref* target, const std::string& key)
{
    const std::size_t index = findTimer(target, key);
    if (index == npos)
        return;
    retireTimer(index);
    compact();
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const
{
    return findTimer(target, key) != npos;
}

void Scheduler::unscheduleAllTimers(Ref* target)
{
    retireTarget(target, false);
}

void Scheduler::scheduleUpdate(Ref* target, TimerCallback callback, bool paused)
{
    if (!target || !callback) {
        log(LogLevel::Error, "Scheduler", "scheduleUpdate without %s ignored", target ? "a callback" : "a target");
        return;
    }
    placeUpdate(target, nullptr, std::make_unique<TimerCallback>(std::move(callback)), paused);
}

void Scheduler::scheduleNodeUpdate(Node* node, bool paused)
{
    if (!node) {
        log(LogLevel::Error, "Scheduler", "scheduleUpdate without a target ignored");
        return;
    }
    placeUpdate(node, node, nullptr, paused);
}

void Scheduler::placeUpdate(Ref* target, Node* node, Callback callback, bool paused)
{
    if (paused)
        pauseTarget(target);
    TargetState& state = m_targets.stateOf(target);
    if (!state.update.empty()) {
        Update& update = m_updates[state.update.index()];
        Node* heldBefore = holdsNode(update) ? update.node : nullptr;
        update.node = node;
        if (holdsNode(update))
            node->retain();
        drop(std::exchange(update.callback, std::move(callback)));
        if (heldBefore)
            letGo(heldBefore);
        return;
    }
    Update entry;
    entry.target = target;
    entry.node = node;
    entry.callback = std::move(callback);
    if (holdsNode(m_updates.add(std::move(entry), state.update, state.paused)))
        node->retain();
}

bool Scheduler::holdsNode(const Update& update) const
{
    return update.node && !update.dead && !update.paused;
}

void Scheduler::unscheduleUpdate(Ref* target)
{
    const TargetState* state = m_targets.find(target);
    if (!state || state->update.empty())
        return;
    retireUpdate(state->update.index());
    compact();
}

void Scheduler::unscheduleAll(Ref* target)
{
    retireTarget(target, true);
}

void Scheduler::pauseTarget(Ref* target)
{
    if (Node* released = setPaused(m_targets.stateOf(target), true))
        letGo(released);
}

void Scheduler::resumeTarget(Ref* target)
{
    if (TargetState* state = m_targets.find(target)) {
        setPaused(*state, false);
        m_targets.forgetIfEmpty(target);
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    const TargetState* state = m_targets.find(target);
    return state && state->paused;
}

void Scheduler::update(float dt)
{
    if (m_updating) {
        log(LogLevel::Error, "Scheduler", "update called from inside a callback; ignored");
        return;
    }
    m_updating = true;
    {
        const detail::WalkGuard walkingUpdates = m_updates.walk();
        const detail::WalkGuard walkingTimers = m_timers.walk();
        // Counted before anything runs: what the callbacks schedule waits
        // for the next frame.
        const std::size_t timers = m_timers.size();
        runUpdates(m_updates.size(), dt);
        for (std::size_t i = 0; i < timers; ++i)
            runTimer(i, dt);
    }
    m_updating = false;
    std::vector<Node*> releases;
    releases.swap(m_releasesAfterPass);
    for (Node* node : releases)
        node->release();
    compact();
}

void Scheduler::runUpdates(std::size_t count, float dt)
{
    // The hot loop of a frame: nothing is counted or copied per entry. The
    // flags are tested in place; behind a helper GCC compiled this loop and
    // the timers' worse (measured with bench/engine_bench).
    for (std::size_t i = 0; i < count; ++i) {
        Update& update = m_updates[i];
        if (update.dead || update.paused)
            continue;
        // Held by its entry (see Update): it may remove or destroy itself.
        if (update.node)
            update.node->update(dt);
        else
            runUpdateCallback(update, dt);
    }
}

void Scheduler::clear()
{
    // Target by target, the usual way: a dropped callback may hold the last
    // reference to a node, whose destructor comes back here.
    while (!m_targets.empty())
        retireTarget(m_targets.any(), true);
}

std::size_t Scheduler::findTimer(const Ref* target, const std::string& key) const
{
    if (const TargetState* state = m_targets.find(target))
        for (std::size_t index : state->timers)
            if (m_timers[index].key == key)
                return index;
    return npos;
}

void Scheduler::runUpdateCallback(Update& update, float dt)
{
    // The callback may remove or destroy its own target.
    RefPtr<Ref> keepTarget(update.target);
    runCallback(*update.callback, dt);
}

void Scheduler::runTimer(std::size_t index, float dt)
{
    Timer& timer = m_timers[index];
    if (timer.dead || timer.paused)
        return;
    timer.elapsed += dt;
    const float due = timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeTolerance < due)
        return;
    const float sinceLastFire = timer.elapsed;
    timer.elapsed = remainderAfterFire(timer.elapsed, due, timer.interval);
    timer.delay = 0;
    TimerCallback& callback = *timer.callback;
    RefPtr<Ref> keepTarget(timer.target);
    // A last fire ends the timer before its callback runs, so the callback
    // may schedule the same key afresh; marked as running first, it is
    // kept until it returns.
    m_running = &callback;
    if (timer.repeatsLeft == 0)
        retireTimer(index);
    else if (timer.repeatsLeft != kRepeatForever)
        --timer.repeatsLeft;
    runCallback(callback, sinceLastFire);
}

void Scheduler::runCallback(TimerCallback& callback, float dt)
{
    m_running = &callback;
    callback(dt);
    m_running = nullptr;
    m_droppedWhileRunning.reset();
}

void Scheduler::retireTimer(std::size_t index)
{
    m_timers.retire(index);
    Timer& timer = m_timers[index];
    Callback callback = std::move(timer.callback);
    m_targets.forgetIfEmpty(timer.target);
    // Last, as the entry may have moved by then: the captures may hold the
    // last reference to a node, whose destructor comes back here.
    drop(std::move(callback));
}

void Scheduler::retireUpdate(std::size_t index)
{
    Update& update = m_updates[index];
    Node* held = holdsNode(update) ? update.node : nullptr;
    m_updates.retire(index);
    Callback callback = std::move(update.callback);
    m_targets.forgetIfEmpty(update.target);
    drop(std::move(callback));
    if (held)
        letGo(held);
}

void Scheduler::retireTarget(const Ref* target, bool updateToo)
{
    TargetState* state = m_targets.find(target);
    if (!state)
        return;
    // Every entry is retired before any callback is dropped, as dropping
    // one may free nodes that come back here.
    std::vector<Callback> dropped;
    Node* held = nullptr;
    if (updateToo && !state->update.empty()) {
        const Update& update = m_updates[state->update.index()];
        held = holdsNode(update) ? update.node : nullptr;
        m_updates.retireAll(state->update, [&](Update& retired) {
            if (retired.callback)
                dropped.push_back(std::move(retired.callback));
        });
    }
    m_timers.retireAll(state->timers, [&](Timer& timer) { dropped.push_back(std::move(timer.callback)); });
    // A node's unscheduleAll comes as it dies; its address may be used
    // again, so what it was told goes too.
    if (updateToo)
        m_targets.forget(target);
    else
        m_targets.forgetIfEmpty(target);
    compact();
    for (Callback& callback : dropped)
        drop(std::move(callback));
    if (held)
        letGo(held);
}

Node* Scheduler::setPaused(TargetState& state, bool paused)
{
    state.paused = paused;
    m_timers.setPaused(state.timers, paused);
    if (state.update.empty())
        return nullptr;
    Update& update = m_updates[state.update.index()];
    const bool heldBefore = holdsNode(update);
    update.paused = paused;
    if (!heldBefore && holdsNode(update))
        update.node->retain();
    return heldBefore && !holdsNode(update) ? update.node : nullptr;
}

void Scheduler::letGo(Node* node)
{
    if (m_updating)
        m_releasesAfterPass.push_back(node);
    else
        node->release();
}

void Scheduler::drop(Callback callback)
{
    // Freed on return unless it is running; then once it has returned.
    if (callback && callback.get() == m_running)
        m_droppedWhileRunning = std::move(callback);
}

void Scheduler::compact()
{
    m_updates.compact();
    m_timers.compact();
}

} // namespace engine
