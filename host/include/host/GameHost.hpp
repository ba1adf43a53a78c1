// The host side of the engine, the same for every host: it counts the
// game's exit questions, has each answered by the host's asker (a dialog in
// a window, the script's choice when headless) and remembers whether the
// application is in the background.
#pragma once

#include "engine/Host.hpp"

#include <cstdint>
#include <functional>

namespace host {

enum class ExitAnswer { Yes, No, Unavailable };

class GameHost final : public engine::Host {
public:
    // How long a second back-key press confirms the exit when no dialog
    // can be shown.
    static constexpr std::int64_t kBackConfirmMs = 2000;

    using Asker = std::function<ExitAnswer()>;

    // The game asks from inside a frame or a key handler; the question is
    // only noted here and answered by answerPending(), outside the engine's
    // dispatch, so a modal dialog never runs inside a callback.
    void requestExitConfirmation() override;

    void setAsker(Asker asker) { m_asker = std::move(asker); }
    // Asks the pending question, if any. Yes ends the application through
    // the director; Unavailable arms the back-key fallback. nowMs is any
    // monotonic millisecond reading.
    void answerPending(std::int64_t nowMs);
    // Call before delivering a back-key press. True when the press confirmed
    // an unanswered question (the application has ended; do not deliver it).
    bool consumeBackPress(std::int64_t nowMs);
    // The back key, from whatever stands for it (a key, a pad button, a
    // script): it confirms an unanswered question or goes to the layers.
    void pressBack(std::int64_t nowMs);

    int exitQuestions() const { return m_exitQuestions; }
    bool isBackground() const { return m_background; }
    void setBackground(bool background) { m_background = background; }

private:
    Asker m_asker;
    int m_exitQuestions = 0;
    bool m_pending = false;
    bool m_background = false;
    bool m_fallbackArmed = false;
    std::int64_t m_fallbackSince = 0;
};

} // namespace host
