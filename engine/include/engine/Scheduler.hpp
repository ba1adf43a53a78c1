// Per-frame callbacks and interval timers on the frame clock. Owned by the
// director. In one frame every per-frame callback runs first, in the order
// it was scheduled, then the interval timers that are due fire.
#pragma once

#include "engine/Node.hpp"
#include "engine/TargetedEntries.hpp"

#include <cstddef>
#include <memory>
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
    // 0.05 s) and keeps the remainder. Interval 0 fires every frame. With a
    // delay the first fire comes once the delay has passed, the others every
    // interval; repeat counts the fires after the first (0: once, then the
    // timer is gone). A timer fires at most once per frame; one scheduled
    // during update() starts counting in the next frame. Scheduling a key
    // the target already has takes the new interval, repeat and callback and
    // keeps the timer's place and the time it has gathered. paused says that
    // the target is paused (a node off stage), which pauses all of it.
    void schedule(Ref* target, const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                  float delay, bool paused);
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
    friend class Director;
    friend class Node;

    // Everything a target has here.
    struct TargetState {
        detail::OneIndex update;
        // In the order they were scheduled.
        detail::IndexList timers;
        bool paused = false;
        bool empty() const { return update.empty() && timers.empty(); }
    };
    using Callback = std::unique_ptr<TimerCallback>;

    // An unscheduled timer drops its callback at once and leaves the list
    // after the frame's pass.
    struct Timer : detail::ListedEntry<detail::IndexList> {
        Ref* target = nullptr;
        std::string key;
        // On the heap, so that it stays put while it runs even if the list
        // grows under it.
        Callback callback;
        float interval = 0;
        // Still to wait for the first fire; 0 once that came (or if none was
        // asked for).
        float delay = 0;
        // Fires still to come after the next one (kRepeatForever: endless).
        unsigned repeatsLeft = 0;
        // Time since the last fire (or since scheduling), remainder kept.
        float elapsed = 0;
    };
    struct Update : detail::ListedEntry<detail::OneIndex> {
        Ref* target = nullptr;
        // Set for a node's own update(), which is called directly; the
        // callback is used otherwise. While such an entry may run (live and
        // not paused) it holds a reference to the node, let go of only after
        // the frame's pass, so the node outlives whatever its update does to
        // it without a count every frame. Nodes on stage are held by their
        // parents anyway, and leaving the stage pauses the entry.
        Node* node = nullptr;
        Callback callback;
    };

    // Calls node->update(dt) every frame: Node::scheduleUpdate.
    void scheduleNodeUpdate(Node* node, bool paused);
    bool holdsNode(const Update& update) const;
    void placeUpdate(Ref* target, Node* node, Callback callback, bool paused);
    // Drops every timer and update, and what every target was told, for
    // the director's teardown.
    void clear();

    std::size_t findTimer(const Ref* target, const std::string& key) const;
    void runUpdates(std::size_t count, float dt);
    void runUpdateCallback(Update& update, float dt);
    void runTimer(std::size_t index, float dt);
    void runCallback(TimerCallback& callback, float dt);
    void retireTimer(std::size_t index);
    void retireUpdate(std::size_t index);
    void retireTarget(const Ref* target, bool updateToo);
    // Returns the node the update entry stopped holding, to be let go of
    // once the caller is done with the lists.
    Node* setPaused(TargetState& state, bool paused);
    void letGo(Node* node);
    void drop(Callback callback);
    void compact();

    // Both in the order they were scheduled.
    detail::EntryList<Update> m_updates;
    detail::EntryList<Timer> m_timers;
    detail::TargetTable<Ref, TargetState> m_targets;
    bool m_updating = false;
    // The callback being called, and where it goes if it is unscheduled or
    // replaced meanwhile: it is freed once it returns.
    const TimerCallback* m_running = nullptr;
    Callback m_droppedWhileRunning;
    // Nodes let go of during a frame's pass, released once it is over.
    std::vector<Node*> m_releasesAfterPass;
};

} // namespace engine
