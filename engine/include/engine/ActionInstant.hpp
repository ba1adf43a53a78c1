// Actions that happen at once: call-backs. Inside a sequence they run in the
// same step as the action before them ends.
#pragma once

#include "engine/Action.hpp"

#include <functional>

namespace engine {

// Does its work on its first step and is then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;

private:
    bool m_done = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

protected:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    void execute() override;

private:
    std::function<void()> m_function;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    CallFuncN* clone() const override;

protected:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    void execute() override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace engine
