// Runs the actions of every node: one step per frame, in the order the
// actions were started. Owned by the director.
#pragma once

#include "engine/Action.hpp"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Retains the action and starts it on target. paused says that the
    // target is paused (a node off stage): all its actions wait until it is
    // resumed. An action added to a paused target starts paused. Actions
    // added during update() take their first step in the next frame.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // Also forgets that the target was paused: a node calls this as it dies,
    // and its address may be used again.
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every unpaused action by dt; finished actions are stopped and
    // released. Actions added or removed by the steps themselves are safe.
    void update(float dt);

private:
    friend class Director;

    // What a target has here. Kept in a node-based map, so entries can point
    // at it while other targets come and go.
    struct TargetState {
        // Indexes into the list of the target's live actions, in the order
        // they were added.
        std::vector<std::size_t> entries;
        bool paused = false;
    };
    struct Entry {
        // Null once dead.
        Action* action;
        Node* target;
        // A copy of the target's flag, so a frame needs no look-up.
        bool paused;
        // Removed: stopped and released at once, dropped from the list
        // after the frame's steps (never while they walk it).
        bool dead;
        TargetState* state;
    };

    // Stops and releases every action and forgets every target, for the
    // director's teardown.
    void clear();

    TargetState* findState(const Node* target);
    const TargetState* findState(const Node* target) const;
    std::size_t findByTag(int tag, const Node* target) const;
    void removeAll(const Node* target);
    void retire(std::size_t index);
    void forgetIfEmpty(const Node* target);
    void compact();

    // In the order the actions were added.
    std::vector<Entry> m_entries;
    // Only targets that have actions or are paused have a state, so the
    // many nodes without any cost one look-up.
    std::unordered_map<const Node*, TargetState> m_targets;
    std::size_t m_deadCount = 0;
    int m_walkDepth = 0;
    bool m_updating = false;
};

} // namespace engine
