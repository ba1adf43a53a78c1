// Actions made of other actions: one after another, side by side, and
// repeated. Time left over when a part ends is handed on, so a chain of
// parts keeps exactly to the frame clock.
#pragma once

#include "engine/Action.hpp"

#include <vector>

namespace engine {

// Runs its parts one after another. The next part starts in the step where
// the previous one ends and receives the time left over, so a call-back
// after a move runs in the frame in which the move ends.
class Sequence : public FiniteTimeAction {
public:
    // Null parts are logged and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    explicit Sequence(const std::vector<FiniteTimeAction*>& parts);

private:
    std::vector<FiniteTimeAction*> m_parts;
    std::size_t m_index = 0;
    // Time spent in the current part, to work out what is left over.
    float m_partElapsed = 0;
    bool m_stepped = false;
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    // Null parts are logged and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    explicit Spawn(const std::vector<FiniteTimeAction*>& parts);

private:
    std::vector<FiniteTimeAction*> m_parts;
    bool m_stepped = false;
};

// Runs an action times times in a row, restarting it where it ended with the
// time left over.
class Repeat : public FiniteTimeAction {
public:
    // Null (logged) without an action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    Repeat(FiniteTimeAction* action, unsigned times);

private:
    FiniteTimeAction* m_inner;
    unsigned m_times;
    unsigned m_count = 0;
    float m_innerElapsed = 0;
    bool m_stepped = false;
};

// Runs an action again and again until it is stopped, carrying the time
// left over into each new round. An action that takes no time runs once per
// step.
class RepeatForever : public Action {
public:
    // Null (logged) without an action.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    explicit RepeatForever(FiniteTimeAction* action);

private:
    FiniteTimeAction* m_inner;
    float m_innerElapsed = 0;
};

} // namespace engine
