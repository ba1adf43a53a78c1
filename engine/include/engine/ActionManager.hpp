// Runs the actions of every node: one step per frame, in the order the
// actions were started. Owned by the director.
#pragma once

#include "engine/Action.hpp"
#include "engine/TargetedEntries.hpp"

#include <cstddef>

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

    struct TargetState {
        // The target's live actions, in the order they were added.
        detail::IndexList entries;
        bool paused = false;
        bool empty() const { return entries.empty(); }
    };
    // One running action. A removed one is stopped and released at once
    // and leaves the list after the frame's steps.
    struct Entry : detail::ListedEntry<detail::IndexList> {
        // Null once dead.
        Action* action = nullptr;
        Node* target = nullptr;
    };

    // Stops and releases every action and forgets every target, for the
    // director's teardown.
    void clear();

    std::size_t findByTag(int tag, const Node* target) const;
    void removeAll(const Node* target);
    void retire(std::size_t index);

    detail::EntryList<Entry> m_entries;
    detail::TargetTable<Node, TargetState> m_targets;
    bool m_updating = false;
};

} // namespace engine
