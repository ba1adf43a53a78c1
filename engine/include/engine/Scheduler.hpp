// Per-frame callbacks and interval timers on the frame clock. Owned by the
// director. In one frame every per-frame callback runs first, in the order
// it was scheduled, then the interval timers that are due fire.
#pragma once

#include "engine/Node.hpp"

#include <string>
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
    // 0.05 s) and keeps the remainder. Interval 0 fires every frame.
    void schedule(Ref* target, const std::string& key, TimerCallback callback, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(Ref* target, const std::string& key);
    bool isScheduled(const Ref* target, const std::string& key) const;
    void unscheduleAllTimers(Ref* target);

    void scheduleUpdate(Ref* target, TimerCallback callback, bool paused);
    void unscheduleUpdate(Ref* target);

    // Timers and updates of the target.
    void unscheduleAll(Ref* target);
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs one frame of dt seconds. Callbacks may schedule, unschedule and
    // destroy any target, their own included.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    std::vector<Update*> m_updates;
    std::vector<Timer*> m_timers;
    std::vector<const Ref*> m_pausedTargets;
    bool m_updating = false;
};

} // namespace engine
