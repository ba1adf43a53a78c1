#include "engine/ActionManager.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"

#include "WalkGuard.hpp"

#include <vector>

namespace engine {

ActionManager::~ActionManager()
{
    // Taken out first: releasing an action can destroy what it held, and
    // that may call back into this manager.
    std::vector<Entry> entries;
    entries.swap(m_entries);
    m_liveCounts.clear();
    m_pausedTargets.clear();
    for (const Entry& entry : entries)
        if (!entry.dead)
            entry.action->release();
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
    m_entries.push_back(Entry{action, target, false});
    ++m_liveCounts[target];
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    detail::WalkGuard walking(m_walkDepth);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].action == action && !m_entries[i].dead) {
            retire(i);
            break;
        }
    }
    compact(false);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    detail::WalkGuard walking(m_walkDepth);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.target == target && !entry.dead && entry.action->getTag() == tag) {
            retire(i);
            break;
        }
    }
    compact(false);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    m_pausedTargets.erase(target);
    if (numberOfRunningActionsInTarget(target) == 0)
        return;
    // By index: stopping an action may let a node's overrides run, and they
    // may add actions.
    detail::WalkGuard walking(m_walkDepth);
    // Ends as soon as the target has no action left.
    for (std::size_t i = 0; i < m_entries.size() && numberOfRunningActionsInTarget(target) > 0; ++i)
        if (m_entries[i].target == target && !m_entries[i].dead)
            retire(i);
    compact(false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& entry : m_entries)
        if (entry.target == target && !entry.dead && entry.action->getTag() == tag)
            return entry.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    auto count = m_liveCounts.find(target);
    return count == m_liveCounts.end() ? 0 : count->second;
}

void ActionManager::pauseTarget(Node* target)
{
    m_pausedTargets.insert(target);
}

void ActionManager::resumeTarget(Node* target)
{
    m_pausedTargets.erase(target);
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    return m_pausedTargets.count(target) > 0;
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
            if (m_entries[i].dead || isTargetPaused(m_entries[i].target))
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
    compact(true);
}

void ActionManager::retire(std::size_t index)
{
    Entry& entry = m_entries[index];
    entry.dead = true;
    ++m_deadCount;
    auto count = m_liveCounts.find(entry.target);
    if (count != m_liveCounts.end() && --count->second == 0)
        m_liveCounts.erase(count);
    Action* action = entry.action;
    entry.action = nullptr;
    action->stop();
    // Last, as entry may be gone by then: the action may hold the last
    // reference to a node, whose destructor removes its own actions here.
    action->release();
}

void ActionManager::compact(bool always)
{
    // Never under a walk of the list, which goes by index. Outside a frame
    // only once dead entries are half the list, so that removing many
    // actions one by one stays linear.
    if (m_walkDepth > 0 || m_deadCount == 0 || (!always && m_deadCount * 2 < m_entries.size()))
        return;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.dead; });
    m_deadCount = 0;
}

} // namespace engine
