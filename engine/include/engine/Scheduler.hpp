// Per-frame callbacks and interval timers on the frame clock. Owned by the
// director. In one frame every per-frame callback runs first, in the order
// it was scheduled, then the interval timers that are due fire.
#pragma once

#include "engine/Node.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // A timer fires on the first frame where its accumulated time reaches
    // its interval (with a small tolerance, so three frames make exactly
    // 0.05 s) and keeps the remainder. Interval 0 fires every frame. With a
    // delay the first fire comes once the delay has passed, the others every
    // interval; repeat counts the fires after the first (0: once, then the
    // timer is gone). A timer fires at most once per frame; one scheduled
    // during update() starts counting in the next frame. Scheduling a key
    // the target already has takes the new interval, repeat and callback and
    // keeps the timer's place and the time it has gathered. paused says that
    // the target is paused (a node off stage), which pauses all of it.
    void schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllTimers(Ref* target);

    void scheduleUpdate(Ref* target, TimerCallback callback, bool paused);
    void unscheduleUpdate(Ref* target);

    // Timers and updates of the target. Also forgets that the target was
    // paused: a node calls this as it dies, and its address may be used
    // again.
    void unscheduleAll(Ref* target);
    // Paused targets neither run nor gather time.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs one frame of dt seconds. Callbacks may schedule, unschedule and
    // destroy any target, their own included. A target that is not a node
    // must unschedule itself before it dies.
    void update(float dt);

private:
    // Shared so that a callback that reschedules its own key (and so
    // replaces the stored callback) finishes running on a live copy.
    using SharedCallback = std::shared_ptr<TimerCallback>;

    struct Timer {
        Ref* target;
        std::string key;
        SharedCallback callback;
        float interval;
        float delay;
        // Fires still to come after the next one (kRepeatForever: endless).
        unsigned repeatsLeft;
        // Time since the last fire (or since scheduling), remainder kept.
        float elapsed;
        bool inDelay;
        // Unscheduled: the callback is dropped at once, the entry after
        // the frame's pass (never while a walk of the list goes on).
        bool dead;
    };
    struct Update {
        Ref* target;
        SharedCallback callback;
        bool dead;
    };

    // Indexes of live entries, or npos.
    std::size_t findTimer(const Ref* target, const std::string& key) const;
    std::size_t findUpdate(const Ref* target) const;
    void runUpdate(std::size_t index, float dt);
    void runTimer(std::size_t index, float dt);
    void retireAll(const Ref* target, bool updatesToo);
    void retire(const Ref* target, bool& dead, SharedCallback& callback);
    void compact(bool always);

    // Both in the order they were scheduled.
    std::vector<Update> m_updates;
    std::vector<Timer> m_timers;
    // Live timers and updates per target, so that the many nodes without
    // any are dealt with at once.
    std::unordered_map<const Ref*, std::size_t> m_liveCounts;
    std::unordered_set<const Ref*> m_pausedTargets;
    std::size_t m_deadCount = 0;
    int m_walkDepth = 0;
    bool m_updating = false;
};

} // namespace engine
