#include "engine/ActionManager.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

} // namespace

ActionManager::~ActionManager()
{
    clear();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log(LogLevel::Error, "ActionManager", "addAction without %s ignored", action ? "a target" : "an action");
        return;
    }
    // One action object keeps the progress of one run; running it twice at
    // once would have both runs fight over it.
    if (action->getTarget()) {
        log(LogLevel::Error, "ActionManager", "addAction: the action is already running; use clone()");
        return;
    }
    action->retain();
    if (paused)
        pauseTarget(target);
    TargetState& state = m_targets.stateOf(target);
    Entry entry;
    entry.action = action;
    entry.target = target;
    m_entries.add(entry, state.entries, state.paused);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    // A running action knows its node. The parts of a composite are not
    // in the list, and so are not found.
    const TargetState* state = action ? m_targets.find(action->getTarget()) : nullptr;
    if (!state)
        return;
    for (std::size_t index : state->entries) {
        if (m_entries[index].action == action) {
            retire(index);
            break;
        }
    }
    m_entries.compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const std::size_t index = findByTag(tag, target);
    if (index == npos)
        return;
    retire(index);
    m_entries.compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    removeAll(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const std::size_t index = findByTag(tag, target);
    return index == npos ? nullptr : m_entries[index].action;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    const TargetState* state = m_targets.find(target);
    return state ? state->entries.size() : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    TargetState& state = m_targets.stateOf(target);
    state.paused = true;
    m_entries.setPaused(state.entries, true);
}

void ActionManager::resumeTarget(Node* target)
{
    TargetState* state = m_targets.find(target);
    if (!state)
        return;
    state->paused = false;
    m_entries.setPaused(state->entries, false);
    m_targets.forgetIfEmpty(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetState* state = m_targets.find(target);
    return state && state->paused;
}

void ActionManager::update(float dt)
{
    if (m_updating) {
        log(LogLevel::Error, "ActionManager", "update called from inside an action step; ignored");
        return;
    }
    m_updating = true;
    {
        const detail::WalkGuard walking = m_entries.walk();
        // Actions added by these steps wait for the next frame.
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].dead || m_entries[i].paused)
                continue;
            // A call-back may remove the action or remove and destroy the
            // target; both live until the step is over.
            RefPtr<Action> keepAction(m_entries[i].action);
            RefPtr<Node> keepTarget(m_entries[i].target);
            keepAction->step(dt);
            if (!m_entries[i].dead && keepAction->isDone())
                retire(i);
        }
    }
    m_updating = false;
    m_entries.compact();
}

void ActionManager::clear()
{
    // Target by target, the usual way: releasing an action may free a node
    // whose destructor comes back here.
    while (!m_targets.empty())
        removeAll(m_targets.any());
}

std::size_t ActionManager::findByTag(int tag, const Node* target) const
{
    if (const TargetState* state = m_targets.find(target))
        for (std::size_t index : state->entries)
            if (m_entries[index].action->getTag() == tag)
                return index;
    return npos;
}

void ActionManager::removeAll(const Node* target)
{
    // Stopping an action may let a node's overrides run, and they may add
    // actions, to this target too: those go as well.
    for (TargetState* state = m_targets.find(target); state && !state->entries.empty();
         state = m_targets.find(target)) {
        std::vector<Action*> actions;
        m_entries.retireAll(state->entries,
                            [&](Entry& entry) { actions.push_back(std::exchange(entry.action, nullptr)); });
        // Every one is stopped before any is released: a release may free
        // the target itself (an action's call-back held it), and stopping
        // may still touch it.
        for (Action* action : actions)
            action->stop();
        for (Action* action : actions)
            action->release();
    }
    // A node removes its actions as it dies, and its address may be used
    // again: that it was paused goes too.
    m_targets.forget(target);
    m_entries.compact();
}

void ActionManager::retire(std::size_t index)
{
    m_entries.retire(index);
    Entry& entry = m_entries[index];
    Action* action = std::exchange(entry.action, nullptr);
    m_targets.forgetIfEmpty(entry.target);
    action->stop();
    // Last, as entry may be gone by then: the action may hold the last
    // reference to a node, whose destructor removes its own actions here.
    action->release();
}

} // namespace engine
