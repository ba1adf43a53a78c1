// Runs the actions of every node: one step per frame, in the order the
// actions were started. Owned by the director.
#pragma once

#include "engine/Action.hpp"

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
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
    struct Entry {
        // Null once dead.
        Action* action;
        Node* target;
        // Removed: stopped and released at once, dropped from the list
        // after the frame's steps (never while they walk it).
        bool dead;
    };

    void retire(std::size_t index);
    void compact(bool always);

    // In the order the actions were added.
    std::vector<Entry> m_entries;
    // Live actions per target, so that the many nodes without actions are
    // dealt with at once.
    std::unordered_map<const Node*, std::size_t> m_liveCounts;
    std::unordered_set<const Node*> m_pausedTargets;
    std::size_t m_deadCount = 0;
    int m_walkDepth = 0;
    bool m_updating = false;
};

} // namespace engine
