/*
 * Decides when the game may quit. Requests only mark a question as pending; answerPending asks it
 * later, and if no dialog can be shown, a second back press within a time limit ends the game
 * instead.
 */
#include "host/GameHost.hpp"

#include "engine/Director.hpp"
#include "engine/KeypadDispatcher.hpp"
#include "engine/Log.hpp"

namespace host {

void GameHost::requestExitConfirmation()
{
    ++m_exitQuestions;
    m_pending = true;
}

void GameHost::answerPending(std::int64_t nowMs)
{
    if (!m_pending)
        return;
    // Cleared before asking, so a request made while the asker runs stays pending.
    m_pending = false;
    const ExitAnswer answer = m_asker ? m_asker() : ExitAnswer::No;
    if (answer == ExitAnswer::Yes) {
        m_fallbackArmed = false;
        engine::Director::instance().end();
        return;
    }
    if (answer == ExitAnswer::Unavailable) {
        engine::log(engine::LogLevel::Warning, "host",
                    "no dialog can be shown: press back or Escape again within 2 s to quit");
        m_fallbackArmed = true;
        m_fallbackSince = nowMs;
    }
}

bool GameHost::consumeBackPress(std::int64_t nowMs)
{
    if (!m_fallbackArmed)
        return false;
    // One press uses up the fallback; a late one acts as an ordinary back press.
    m_fallbackArmed = false;
    if (nowMs - m_fallbackSince > kBackConfirmMs)
        return false;
    engine::Director::instance().end();
    return true;
}

void GameHost::pressBack(std::int64_t nowMs)
{
    if (!consumeBackPress(nowMs))
        engine::Director::instance().keypadDispatcher().dispatchBack();
}

} // namespace host
