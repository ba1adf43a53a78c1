/*
 * Actions that change a node over a stretch of time. The base class adds up the time and turns it
 * into a progress value from 0 to 1, which it passes to update(); the subclasses note the node's
 * state in startWithTarget() and set the new state from it in update(). A start must therefore
 * come before the first step. Clones carry only the settings, not the progress, and so begin
 * afresh.
 */
#include "engine/ActionInterval.hpp"

#include "engine/Animation.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// --- ActionInterval ---

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_stepped = false;
}

void ActionInterval::step(float dt)
{
    m_elapsed += dt;
    // Set before isDone() is asked below, which would otherwise say no on the first step. A
    // duration of 0 is then done at once, and the division by it is not reached.
    m_stepped = true;
    // The last step shows exactly 1, so that a move ends exactly on its
    // point even when the float sum of the frames falls a hair short.
    update(isDone() ? 1.0f : std::min(1.0f, m_elapsed / m_duration));
}

bool ActionInterval::isDone() const
{
    // m_stepped makes even an action of no duration take one step, so that its end state is
    // applied.
    return m_stepped && m_elapsed + kTimeTolerance >= m_duration;
}

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, Vec2 delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const
{
    return autoreleased(new MoveBy(m_duration, m_delta));
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

// Say a move by 50 from 100 stands at 125 halfway and something else pushes the node to 135. The
// next update shifts m_start to 110, and the move ends at 160.
void MoveBy::update(float t)
{
    // Movement made by anything else since the last step shifts the start,
    // so moves stack; computing from the start rather than adding small
    // steps lands a lone move exactly on start + delta.
    m_start = m_start + (m_target->getPosition() - m_previous);
    m_previous = m_start + m_delta * t;
    m_target->setPosition(m_previous);
}

MoveTo* MoveTo::create(float duration, Vec2 position)
{
    return autoreleased(new MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const
{
    return autoreleased(new MoveTo(m_duration, m_end));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    // Unlike MoveBy, this overwrites movement made by others, as the path between start and end is
    // fixed.
    m_target->setPosition(m_start + (m_end - m_start) * t);
}

// --- ScaleTo ---

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const
{
    return autoreleased(new ScaleTo(m_duration, m_endX, m_endY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

// --- FadeTo ---

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const
{
    return autoreleased(new FadeTo(m_duration, m_end));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Worked out in float, since a fade down has a negative difference that an 8-bit value cannot
    // hold. Halfway from 255 to 0 gives 127.5, rounded to 128.
    const float value = float(m_start) + (float(m_end) - float(m_start)) * t;
    m_target->setOpacity(std::uint8_t(std::clamp(std::lround(value), 0L, 255L)));
}

// --- RotateBy ---

RotateBy* RotateBy::create(float duration, float degrees)
{
    return autoreleased(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::clone() const
{
    return autoreleased(new RotateBy(m_duration, m_degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_applied = 0;
}

void RotateBy::update(float t)
{
    // Only the turn since the last step is added, so rotation by others is kept. For 90 degrees, t
    // = 0.5 adds 45 and t = 1 adds the other 45.
    const float turned = m_degrees * t;
    m_target->setRotation(m_target->getRotation() + (turned - m_applied));
    m_applied = turned;
}

// --- Blink ---

Blink* Blink::create(float duration, unsigned times)
{
    return autoreleased(new Blink(duration, times));
}

Blink* Blink::clone() const
{
    return autoreleased(new Blink(m_duration, m_times));
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    // Ends on the visibility found at the start, and keeps a count of 0 away from the division
    // below.
    if (t >= 1.0f || m_times == 0) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    const float slice = 1.0f / float(m_times);
    // Each blink shows the opposite state in its first half. With 2 times a slice is 0.5: t = 0.1
    // is flipped, 0.3 is not, and 0.6 is flipped again.
    const bool flipped = std::fmod(t, slice) < slice / 2;
    m_target->setVisible(flipped ? !m_originalVisible : m_originalVisible);
}

// A blink stopped halfway must not leave the node hidden. The target is used before the base
// class's stop(), which clears it.
void Blink::stop()
{
    if (m_target)
        m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

// --- Animate ---

Animate* Animate::create(Animation* animation)
{
    return autoreleased(new Animate(animation));
}

// Without an animation the duration is 0, so the action ends on its first step.
Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0), m_animation(animation)
{
    if (m_animation)
        m_animation->retain();
    else
        log(LogLevel::Error, "Animate", "no animation; the action does nothing");
}

Animate::~Animate()
{
    if (m_animation)
        m_animation->release();
}

// The copy shares the animation and holds its own reference to it.
Animate* Animate::clone() const
{
    return autoreleased(new Animate(m_animation));
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // No frame has index -1, so the first update sets a picture.
    m_shown = -1;
    if (!m_sprite)
        log(LogLevel::Error, "Animate", "%s is not a sprite; nothing to animate", target->className());
}

void Animate::stop()
{
    m_sprite = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    // An empty list would make last -1 below and index outside the frames.
    if (!m_sprite || !m_animation || m_animation->getFrames().empty())
        return;
    const auto& frames = m_animation->getFrames();
    const long last = long(frames.size()) - 1;
    const float delay = m_animation->getDelayPerUnit();
    // Frame i is due from i * delay; the tolerance lets a frame that is due
    // on a whole frame of the clock show on that frame.
    long index = last;
    // With a delay of 0.1 and 4 frames, 0.25 s gives index 2. At the end, or without a delay, the
    // last frame shows.
    if (t < 1.0f && delay > 0)
        index = std::min(last, long(std::floor((getElapsed() + kTimeTolerance) / delay)));
    if (index == m_shown)
        return;
    m_shown = index;
    m_sprite->setDisplayFrame(frames[std::size_t(index)]);
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const
{
    return autoreleased(new DelayTime(m_duration));
}

} // namespace engine
