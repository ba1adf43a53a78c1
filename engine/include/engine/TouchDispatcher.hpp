// Single-touch input: targeted receivers sorted by priority (lower first,
// equal priority in registration order). A receiver that claims a touch in
// onTouchBegan gets its moves and its end; a swallowing receiver that claims
// it hides it from the rest.
#pragma once

#include "engine/Geometry.hpp"

#include <vector>

namespace engine {

class Ref;

class Touch {
public:
    Touch() = default;
    explicit Touch(Vec2 location) : m_location(location), m_previous(location), m_start(location) {}
    // Design points.
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    void moveTo(Vec2 location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch.
    virtual bool onTouchBegan(Touch& /*touch*/) { return false; }
    virtual void onTouchMoved(Touch& /*touch*/) {}
    virtual void onTouchEnded(Touch& /*touch*/) {}
    virtual void onTouchCancelled(Touch& touch) { onTouchEnded(touch); }
    // The counted object behind the delegate, retained while registered.
    virtual Ref* touchOwner() = 0;
};

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
    ~TouchDispatcher();

    // Adding one that is already registered changes nothing. Changes made
    // while a touch is being dispatched take effect after that dispatch.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Called by the host with design points.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled(Vec2 location);

private:
    struct Handler {
        TouchDelegate* delegate = nullptr;
        Ref* owner = nullptr;
        int priority = 0;
        bool swallows = false;
        bool claimed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void insert(const Handler& handler);
    void erase(TouchDelegate* delegate);
    void deliver(Phase phase);
    void applyPendingChanges();

    // Sorted by priority, then registration order.
    std::vector<Handler> m_handlers;
    bool m_dispatching = false;
    // Registrations and removals asked for during a dispatch, in order.
    struct Change {
        bool add = false;
        Handler handler;
    };
    std::vector<Change> m_pending;
    Touch m_touch;
    bool m_touchActive = false;
};

} // namespace engine
