#include "engine/ActionManager.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"

#include "WalkGuard.hpp"

#include <algorithm>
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
    TargetState& state = m_targets[target];
    m_entries.push_back(Entry{action, target, state.paused, false, &state});
    state.entries.push_back(m_entries.size() - 1);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    // A running action knows its node. The parts of a composite are not
    // in the list, and so are not found.
    const TargetState* state = action ? findState(action->getTarget()) : nullptr;
    if (!state)
        return;
    for (std::size_t index : state->entries) {
        if (m_entries[index].action == action) {
            retire(index);
            break;
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    const std::size_t index = findByTag(tag, target);
    if (index == npos)
        return;
    retire(index);
    compact();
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
    const TargetState* state = findState(target);
    return state ? state->entries.size() : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    TargetState& state = m_targets[target];
    state.paused = true;
    for (std::size_t index : state.entries)
        m_entries[index].paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    TargetState* state = findState(target);
    if (!state)
        return;
    state->paused = false;
    for (std::size_t index : state->entries)
        m_entries[index].paused = false;
    forgetIfEmpty(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const TargetState* state = findState(target);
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
        detail::WalkGuard walking(m_walkDepth);
        // Actions added by these steps wait for the next frame. Entries are
        // reached by index: the steps may add some and so move the vector.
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
    compact();
}

void ActionManager::clear()
{
    // Target by target, the usual way: releasing an action may free a node
    // whose destructor comes back here.
    while (!m_targets.empty())
        removeAll(m_targets.begin()->first);
}

ActionManager::TargetState* ActionManager::findState(const Node* target)
{
    auto found = m_targets.find(target);
    return found == m_targets.end() ? nullptr : &found->second;
}

const ActionManager::TargetState* ActionManager::findState(const Node* target) const
{
    auto found = m_targets.find(target);
    return found == m_targets.end() ? nullptr : &found->second;
}

std::size_t ActionManager::findByTag(int tag, const Node* target) const
{
    if (const TargetState* state = findState(target))
        for (std::size_t index : state->entries)
            if (m_entries[index].action->getTag() == tag)
                return index;
    return npos;
}

void ActionManager::removeAll(const Node* target)
{
    // Stopping an action may let a node's overrides run, and they may add
    // actions, to this target too: those go as well.
    for (TargetState* state = findState(target); state && !state->entries.empty(); state = findState(target)) {
        std::vector<Action*> actions;
        for (std::size_t index : state->entries) {
            Entry& entry = m_entries[index];
            entry.dead = true;
            ++m_deadCount;
            actions.push_back(std::exchange(entry.action, nullptr));
        }
        state->entries.clear();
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
    m_targets.erase(target);
    compact();
}

void ActionManager::retire(std::size_t index)
{
    Entry& entry = m_entries[index];
    entry.dead = true;
    ++m_deadCount;
    std::vector<std::size_t>& indexes = entry.state->entries;
    indexes.erase(std::find(indexes.begin(), indexes.end(), index));
    Action* action = std::exchange(entry.action, nullptr);
    forgetIfEmpty(entry.target);
    action->stop();
    // Last, as entry may be gone by then: the action may hold the last
    // reference to a node, whose destructor removes its own actions here.
    action->release();
}

void ActionManager::forgetIfEmpty(const Node* target)
{
    auto found = m_targets.find(target);
    if (found != m_targets.end() && found->second.entries.empty() && !found->second.paused)
        m_targets.erase(found);
}

void ActionManager::compact()
{
    // Never under a walk of the list, which goes by index. Dead entries are
    // swept once they are a quarter of it: a frame skips a few, and removing
    // many actions one by one stays linear.
    if (m_walkDepth > 0 || m_deadCount == 0 || m_deadCount * 4 < m_entries.size())
        return;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.dead; });
    for (Entry& entry : m_entries)
        entry.state->entries.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].state->entries.push_back(i);
    m_deadCount = 0;
}

} // namespace engine
