/*
 * Delivers one touch at a time to registered delegates, lowest priority number first. touchBegan
 * asks the delegates in turn whether they claim the touch, and a claiming handler that swallows
 * ends the search; moves, the end or a cancel then go only to those that claimed. While delegates
 * are being called, m_dispatching is set and registrations and removals wait in m_pending, so the
 * handler list does not change under the loop. The queue is applied in order afterwards.
 */
#include "engine/TouchDispatcher.hpp"

#include "engine/Log.hpp"
#include "engine/Ref.hpp"

#include <algorithm>

namespace engine {

TouchDispatcher::~TouchDispatcher()
{
    // With the flag cleared, removeAllDelegates takes its immediate path instead of queueing
    // removals.
    m_dispatching = false;
    std::vector<Change> pending;
    pending.swap(m_pending);
    for (Change& change : pending)
        if (change.add)
            change.handler.owner->release();
    removeAllDelegates();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows)
{
    if (!delegate)
        return;
    if (isRegistered(delegate))
        return;
    Handler handler;
    handler.delegate = delegate;
    handler.owner = delegate->touchOwner();
    handler.priority = priority;
    handler.swallows = swallows;
    // Taken now even if the add is only queued, so the owner is still alive when the change is
    // applied.
    if (handler.owner)
        handler.owner->retain();
    if (m_dispatching)
        m_pending.push_back({true, handler});
    else
        insert(handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    if (!delegate || !isRegistered(delegate))
        return;
    if (m_dispatching) {
        Handler handler;
        handler.delegate = delegate;
        m_pending.push_back({false, handler});
    } else {
        erase(delegate);
    }
}

void TouchDispatcher::removeAllDelegates()
{
    if (m_dispatching) {
        for (const Handler& handler : m_handlers)
            removeDelegate(handler.delegate);
        // removeDelegate appends to m_pending during this loop, which could invalidate iterators,
        // so it runs by index. What it appends are removals, which the test skips, so the loop
        // ends.
        for (std::size_t i = 0; i < m_pending.size(); ++i)
            if (m_pending[i].add)
                removeDelegate(m_pending[i].handler.delegate);
        return;
    }
    std::vector<Handler> handlers;
    handlers.swap(m_handlers);
    for (Handler& handler : handlers)
        if (handler.owner)
            handler.owner->release();
}

// Answers as if the queue were already applied: the last queued change for a delegate decides. A
// listed delegate that is removed and added again during one dispatch counts as registered.
bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const
{
    bool registered = std::any_of(m_handlers.begin(), m_handlers.end(),
                                  [delegate](const Handler& h) { return h.delegate == delegate; });
    for (const Change& change : m_pending)
        if (change.handler.delegate == delegate)
            registered = change.add;
    return registered;
}

void TouchDispatcher::insert(const Handler& handler)
{
    // After every handler of the same or a lower priority.
    auto it = std::upper_bound(m_handlers.begin(), m_handlers.end(), handler.priority,
                               [](int priority, const Handler& h) { return priority < h.priority; });
    // With priorities 0, 0, 5 a new 0 goes to index 2, so equal priorities are called in the order
    // they were inserted.
    m_handlers.insert(it, handler);
}

void TouchDispatcher::erase(TouchDelegate* delegate)
{
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [delegate](const Handler& h) { return h.delegate == delegate; });
    if (it == m_handlers.end())
        return;
    Ref* owner = it->owner;
    m_handlers.erase(it);
    // Last, because this may destroy the owner.
    if (owner)
        owner->release();
}

void TouchDispatcher::applyPendingChanges()
{
    while (!m_pending.empty()) {
        // The batch is moved to a local vector because erase may destroy an owner, and code run by
        // its destructor may register or remove delegates.
        std::vector<Change> pending;
        pending.swap(m_pending);
        for (Change& change : pending) {
            if (!change.add) {
                erase(change.handler.delegate);
            } else if (std::none_of(m_handlers.begin(), m_handlers.end(),
                                    [&](const Handler& h) { return h.delegate == change.handler.delegate; })) {
                insert(change.handler);
            } else if (change.handler.owner) {
                // The delegate is already listed with its own reference, so the one taken for this
                // add is surplus.
                change.handler.owner->release();
            }
        }
    }
}

void TouchDispatcher::touchBegan(Vec2 location)
{
    if (m_dispatching) {
        log(LogLevel::Error, "TouchDispatcher", "a touch was fed in while one was being dispatched; ignored");
        return;
    }
    // Only one touch is tracked, so a new one first cancels the old and clears the claims it left.
    if (m_touchActive)
        touchCancelled(m_touch.getLocation());
    m_touch = Touch(location);
    m_touchActive = true;
    m_dispatching = true;
    for (Handler& handler : m_handlers) {
        handler.claimed = handler.delegate->onTouchBegan(m_touch);
        // Claiming alone does not stop the search. If A claims and B, next in line, claims and
        // swallows, both get the later phases and handlers after B are not asked.
        if (handler.claimed && handler.swallows)
            break;
    }
    m_dispatching = false;
    applyPendingChanges();
}

void TouchDispatcher::touchMoved(Vec2 location)
{
    if (!m_touchActive)
        return;
    m_touch.moveTo(location);
    deliver(Phase::Moved);
}

void TouchDispatcher::touchEnded(Vec2 location)
{
    if (!m_touchActive)
        return;
    if (!(location == m_touch.getLocation()))
        m_touch.moveTo(location);
    // Cleared before the callbacks, so a delegate that ends or cancels the touch from inside one
    // finds none active and nothing happens.
    m_touchActive = false;
    deliver(Phase::Ended);
}

void TouchDispatcher::touchCancelled(Vec2 location)
{
    if (!m_touchActive)
        return;
    if (!(location == m_touch.getLocation()))
        m_touch.moveTo(location);
    m_touchActive = false;
    deliver(Phase::Cancelled);
}

void TouchDispatcher::deliver(Phase phase)
{
    if (m_dispatching) {
        log(LogLevel::Error, "TouchDispatcher", "a touch was fed in while one was being dispatched; ignored");
        return;
    }
    m_dispatching = true;
    for (Handler& handler : m_handlers) {
        if (!handler.claimed)
            continue;
        switch (phase) {
        case Phase::Moved: handler.delegate->onTouchMoved(m_touch); break;
        case Phase::Ended: handler.delegate->onTouchEnded(m_touch); break;
        case Phase::Cancelled: handler.delegate->onTouchCancelled(m_touch); break;
        }
        // An end or a cancel finishes the claim, and the handler hears nothing more until it
        // claims another touch; a move leaves the claim in place.
        if (phase != Phase::Moved)
            handler.claimed = false;
    }
    m_dispatching = false;
    applyPendingChanges();
}

} // namespace engine
