/*
 * Builds larger actions out of smaller ones: in order, side by side, for a set number of rounds or
 * without end. A composite holds a reference to its parts, starts them on its own target and steps
 * them itself. In a sequence or a repeat, time that one part or round leaves over goes to the next
 * within the same step. A set target marks an action as running, so each step checks its own
 * target after stepping a part, as a call-back may have stopped the composite meanwhile.
 */
#include "engine/ActionComposite.hpp"

#include "engine/Log.hpp"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

constexpr unsigned kEndless = std::numeric_limits<unsigned>::max();

// The part of elapsed beyond a part's duration. Whole-frame durations leave
// a few ulps of float noise here; that counts as nothing, or it would add
// up over thousands of rounds and move later parts by a frame.
float leftover(float elapsed, float duration)
{
    // The rest can also be slightly negative, because an interval counts as done a hair before its
    // full duration; that becomes 0 too, so no part is stepped backwards.
    const float rest = elapsed - duration;
    return rest < kTimeTolerance ? 0.0f : rest;
}

// The returned list owns one reference per part, which releaseParts gives back. Nulls are dropped
// here, so the loops over the parts need no check.
std::vector<FiniteTimeAction*> retainParts(const std::vector<FiniteTimeAction*>& parts, const char* owner)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* part : parts) {
        if (!part) {
            log(LogLevel::Error, owner, "null part left out");
            continue;
        }
        part->retain();
        kept.push_back(part);
    }
    return kept;
}

// Takes no reference of its own: the composite created from the copies retains them. Cloning the
// parts matters because an action object keeps the progress of a single run.
std::vector<FiniteTimeAction*> cloneParts(const std::vector<FiniteTimeAction*>& parts)
{
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* part : parts)
        copies.push_back(static_cast<FiniteTimeAction*>(part->clone()));
    return copies;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts)
{
    for (FiniteTimeAction* part : parts)
        part->release();
    parts.clear();
}

// A part is running from its start until it is stopped (its target cleared).
void stopIfRunning(Action* part)
{
    if (part->getTarget())
        part->stop();
}

// Steps inner by dt for owner; each time inner ends it is stopped and, while
// rounds remain, restarted with the time left over. Returns early when a
// call-back of inner stopped owner.
void runRounds(const Action& owner, FiniteTimeAction* inner, float& innerElapsed, float dt, unsigned& rounds,
               unsigned limit)
{
    // innerElapsed is the time spent in the current round. With an inner of 0.5 s at 0.45 and a dt
    // of 0.1 it becomes 0.55; inner ends, and the next round starts with a slice of 0.05.
    innerElapsed += dt;
    float slice = dt;
    for (;;) {
        inner->step(slice);
        // The owner is checked first: if a call-back stopped it, its stop() has dealt with inner
        // already, and going on would restart inner on a null target.
        if (!owner.getTarget() || !inner->isDone())
            return;
        inner->stop();
        // The last round returns with inner stopped and not restarted. An endless run skips the
        // count, so rounds cannot overflow.
        if (limit != kEndless && ++rounds >= limit)
            return;
        slice = leftover(innerElapsed, inner->getDuration());
        innerElapsed = slice;
        // The loop then steps inner again in this same call, even with a slice of 0. Under a
        // finite limit, an inner that takes no time therefore runs all its remaining rounds in one
        // step.
        inner->startWithTarget(owner.getTarget());
        // An action that takes no time would go round forever in one step.
        if (limit == kEndless && inner->getDuration() <= kTimeTolerance)
            return;
    }
}

float sumOfDurations(const std::vector<FiniteTimeAction*>& parts)
{
    float sum = 0;
    for (const FiniteTimeAction* part : parts)
        sum += part->getDuration();
    return sum;
}

float longestDuration(const std::vector<FiniteTimeAction*>& parts)
{
    float longest = 0;
    for (const FiniteTimeAction* part : parts)
        longest = std::max(longest, part->getDuration());
    return longest;
}

} // namespace

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts)
{
    return autoreleased(new Sequence(parts));
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& parts)
    : FiniteTimeAction(0), m_parts(retainParts(parts, "Sequence"))
{
    // Summed in the body because the base is built before m_parts; parts left out as null add
    // nothing.
    m_duration = sumOfDurations(m_parts);
}

Sequence::~Sequence()
{
    releaseParts(m_parts);
}

Sequence* Sequence::clone() const
{
    return create(cloneParts(m_parts));
}

// Only the first part starts now. Later ones start when their turn comes, so that a move, for
// example, reads the position the part before it left behind.
void Sequence::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_index = 0;
    m_partElapsed = 0;
    m_stepped = false;
    if (!m_parts.empty())
        m_parts.front()->startWithTarget(target);
}

// At most the current part is running; after the last one m_index is past the end and there is
// nothing left to stop.
void Sequence::stop()
{
    if (m_index < m_parts.size())
        stopIfRunning(m_parts[m_index]);
    FiniteTimeAction::stop();
}

// With parts of 0.2 s and 0.3 s and steps of 0.15 s, the second step brings m_partElapsed to 0.3;
// the first part ends and the second gets the remaining 0.1 at once. A part without duration
// passes its whole slice on.
void Sequence::step(float dt)
{
    m_stepped = true;
    m_partElapsed += dt;
    float slice = dt;
    while (m_index < m_parts.size()) {
        FiniteTimeAction* part = m_parts[m_index];
        part->step(slice);
        // A call-back may have stopped this sequence.
        if (!m_target || !part->isDone())
            return;
        part->stop();
        slice = leftover(m_partElapsed, part->getDuration());
        m_partElapsed = slice;
        if (++m_index < m_parts.size())
            m_parts[m_index]->startWithTarget(m_target);
    }
}

bool Sequence::isDone() const
{
    // Without m_stepped an empty sequence would count as done before its first step.
    return m_stepped && m_index >= m_parts.size();
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts)
{
    return autoreleased(new Spawn(parts));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& parts) : FiniteTimeAction(0), m_parts(retainParts(parts, "Spawn"))
{
    m_duration = longestDuration(m_parts);
}

Spawn::~Spawn()
{
    releaseParts(m_parts);
}

Spawn* Spawn::clone() const
{
    return create(cloneParts(m_parts));
}

void Spawn::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_stepped = false;
    for (FiniteTimeAction* part : m_parts)
        part->startWithTarget(target);
}

void Spawn::stop()
{
    for (FiniteTimeAction* part : m_parts)
        stopIfRunning(part);
    FiniteTimeAction::stop();
}

void Spawn::step(float dt)
{
    m_stepped = true;
    for (FiniteTimeAction* part : m_parts) {
        // A part without a target has ended earlier in this run; stepping it would work on a null
        // target.
        if (!part->getTarget())
            continue;
        part->step(dt);
        // The call-back's stop() has stopped the other parts as well, so the walk must not go on.
        if (!m_target)
            return;
        if (part->isDone())
            part->stop();
    }
}

bool Spawn::isDone() const
{
    // No separate count is kept: step() stops each part as it ends, which clears its target. An
    // empty spawn is done after its first step.
    return m_stepped && std::none_of(m_parts.begin(), m_parts.end(), [](const Action* p) { return p->getTarget(); });
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log(LogLevel::Error, "Repeat", "nothing to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

// The duration is fixed here: an action of 0.5 s repeated 3 times gives 1.5 s.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action->getDuration() * float(times)), m_inner(action), m_times(times)
{
    m_inner->retain();
}

Repeat::~Repeat()
{
    m_inner->release();
}

Repeat* Repeat::clone() const
{
    return create(static_cast<FiniteTimeAction*>(m_inner->clone()), m_times);
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_count = 0;
    m_innerElapsed = 0;
    m_stepped = false;
    // With 0 times the inner action is neither started nor stepped, and the repeat is done after
    // its first step.
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    stopIfRunning(m_inner);
    FiniteTimeAction::stop();
}

void Repeat::step(float dt)
{
    m_stepped = true;
    if (m_count < m_times)
        runRounds(*this, m_inner, m_innerElapsed, dt, m_count, m_times);
}

bool Repeat::isDone() const
{
    return m_stepped && m_count >= m_times;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    if (!action) {
        log(LogLevel::Error, "RepeatForever", "nothing to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : m_inner(action)
{
    m_inner->retain();
}

RepeatForever::~RepeatForever()
{
    m_inner->release();
}

RepeatForever* RepeatForever::clone() const
{
    return create(static_cast<FiniteTimeAction*>(m_inner->clone()));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_innerElapsed = 0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    stopIfRunning(m_inner);
    Action::stop();
}

void RepeatForever::step(float dt)
{
    // Only fills the parameter; with kEndless runRounds leaves it at 0.
    unsigned rounds = 0;
    runRounds(*this, m_inner, m_innerElapsed, dt, rounds, kEndless);
}

} // namespace engine
