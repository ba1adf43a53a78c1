// Runs the actions of every node: one step per frame, in the order the
// actions were started. Owned by the director.
#pragma once

#include "engine/Action.hpp"

#include <cstddef>
#include <vector>

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Retains the action and starts it on target; paused actions do not
    // advance until their target is resumed.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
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
    struct Entry;
    std::vector<Entry*> m_entries;
    bool m_updating = false;
};

} // namespace engine
