// Actions change a node over time (or at once). The action manager steps
// every running action once per frame with the frame step.
#pragma once

#include "engine/Ref.hpp"

namespace engine {

class Node;

// Times closer than this count as equal, so that whole frames add up to the
// round durations the game asks for: 18 frames of 1/60 s make 0.3 s and
// three make 0.05 s, although the float sums miss by a few ulps.
constexpr float kTimeTolerance = 1e-4f;

class Action : public Ref {
public:
    // Binds the action to its node and resets its progress; called by the
    // action manager when the action is run (and by composite actions for
    // their parts).
    virtual void startWithTarget(Node* target) { m_target = target; }
    // Called once when the action is removed, finished or not. Clears the
    // target, so a null target means "not running" (composites rely on it to
    // stop each part exactly once).
    virtual void stop() { m_target = nullptr; }
    // Advances by dt seconds of the frame clock.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (composites copy their parts).
    virtual Action* clone() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    // For create(): hands the creator's reference to the autorelease pool.
    template <class T>
    static T* autoreleased(T* action)
    {
        action->autorelease();
        return action;
    }

    Node* m_target = nullptr;
    int m_tag = -1;
};

// An action that lasts a known number of seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}
    float m_duration;
};

} // namespace engine
