// Actions that run over a number of seconds: moves, scales, fades, turns,
// blinking, frame animation and plain waiting. Each create() returns an
// autoreleased action, ready for Node::runAction.
#pragma once

#include "engine/Action.hpp"
#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {

class Animation;
class Sprite;

// Adds each step's dt to the elapsed time and shows the progress
// t = elapsed / duration. There is no skipped first step: an action started
// before a frame's action pass ends on its round(duration / dt)-th step,
// where t is exactly 1. A duration of 0 ends on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // Progress from 0 to 1; called once per step, with 1 on the last.
    virtual void update(float t) = 0;

private:
    float m_elapsed = 0;
    bool m_stepped = false;
};

// Moves by delta in all. Each step keeps whatever else moved the node since
// the previous step, so it adds up with anything else that moves the node at
// the same time (another MoveBy, a MoveTo, setPosition).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), m_delta(delta) {}
    void update(float t) override;

private:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

// Moves from where the node is when the action starts to an absolute point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), m_end(position) {}
    void update(float t) override;

private:
    Vec2 m_start;
    Vec2 m_end;
};

// Scales from the node's scale at the start to an absolute scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}
    void update(float t) override;

private:
    float m_startX = 1;
    float m_startY = 1;
    float m_endX;
    float m_endY;
};

// Fades from the node's opacity at the start to an absolute opacity (0-255).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    void update(float t) override;

private:
    std::uint8_t m_start = 255;
    std::uint8_t m_end;
};

// Turns by a number of clockwise degrees, adding up with other turns the
// way MoveBy adds up with other movement.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_degrees(degrees) {}
    void update(float t) override;

private:
    float m_degrees;
    float m_applied = 0;
};

// Blinks times times over the duration: each blink flips the node's
// visibility for the first half of its share of the time and restores it for
// the second half. The visibility the node had at the start comes back at
// the end, and also when the action is stopped early.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    Blink(float duration, unsigned times) : ActionInterval(duration), m_times(times) {}
    void update(float t) override;

private:
    unsigned m_times;
    bool m_originalVisible = true;
};

// Plays an animation's frames once on a sprite: frame i shows from time
// i * delay. It leaves the last frame showing. Its duration is the
// animation's; an animation without frames does nothing and ends at once.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    explicit Animate(Animation* animation);
    void update(float t) override;

private:
    Animation* m_animation;
    Sprite* m_sprite = nullptr;
    // The frame on show, so a frame is set once and not on every step.
    long m_shown = -1;
};

// Waits; the gap between the parts of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float /*t*/) override {}
};

} // namespace engine
