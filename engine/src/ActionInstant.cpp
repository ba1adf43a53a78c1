/*
 * Actions that do their work once, in the first step after a start, by calling a stored function
 * with or without the target node.
 */
#include "engine/ActionInstant.hpp"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Lets the same object fire again when a repeat restarts it.
    m_done = false;
}

void ActionInstant::step(float /*dt*/)
{
    if (m_done)
        return;
    // Marked first: the call-back may stop or restart this very action.
    m_done = true;
    execute();
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return autoreleased(new CallFunc(std::move(function)));
}

CallFunc* CallFunc::clone() const
{
    return autoreleased(new CallFunc(m_function));
}

void CallFunc::execute()
{
    // Calling an empty std::function would throw, so an action without one simply does nothing.
    if (m_function)
        m_function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return autoreleased(new CallFuncN(std::move(function)));
}

CallFuncN* CallFuncN::clone() const
{
    return autoreleased(new CallFuncN(m_function));
}

void CallFuncN::execute()
{
    if (m_function)
        m_function(m_target);
}

} // namespace engine
