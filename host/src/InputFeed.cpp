/*
 * Passes each input that comes in to the part that acts on it and, when there is a recorder, notes
 * it under the director's frame count. The visitor picks the receiver by the input's type. The
 * exit question takes the same route: the asker is wrapped so that its answer is recorded before
 * the host gets it. With a null recorder, delivery and answers work just the same.
 */
#include "host/InputFeed.hpp"

#include "host/PadMapping.hpp"
#include "host/Recorder.hpp"
#include "host/Session.hpp"

#include "screens/MenuKeys.hpp"

#include "engine/Director.hpp"
#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/TouchDispatcher.hpp"

#include <variant>

namespace host {

namespace {

engine::Director& director()
{
    return engine::Director::instance();
}

// Hands each kind of input to the part of the engine or the host it is for.
struct Delivery {
    Session& session;
    GameHost& host;
    std::int64_t nowMs;

    void operator()(const Touch& touch) const
    {
        auto& touches = director().touchDispatcher();
        switch (touch.phase) {
        case Touch::Phase::Down: touches.touchBegan(touch.point); break;
        case Touch::Phase::Move: touches.touchMoved(touch.point); break;
        case Touch::Phase::Up: touches.touchEnded(touch.point); break;
        }
    }
    void operator()(const KeyChange& change) const
    {
        // The keys that go back on the screens also answer the exit
        // question when no dialog could.
        if (change.down && menuCommandOf(change.key) == MenuCommand::Back && host.consumeBackPress(nowMs))
            return;
        // A press that answered the exit question has returned above, so the dispatcher does not
        // see it; the key's release still arrives here.
        if (change.down)
            director().keyboardDispatcher().keyPressed(change.key);
        else
            director().keyboardDispatcher().keyReleased(change.key);
    }
    void operator()(const PadButtonChange& change) const { padButtonChanged(change.button, change.down, host, nowMs); }
    void operator()(const StickTilt& stick) const { director().gamepad().setStick(stick.tilt); }
    void operator()(Signal signal) const
    {
        switch (signal) {
        case Signal::Back: host.pressBack(nowMs); break;
        case Signal::Background: session.enterBackground(); break;
        case Signal::Foreground: session.enterForeground(); break;
        case Signal::Surface: session.recreateSurface(); break;
        case Signal::Pause: session.pauseBattle(); break;
        }
    }
};

} // namespace

InputFeed::InputFeed(Session& session, GameHost& host, Recorder* recorder)
    : m_session(session), m_host(host), m_recorder(recorder)
{}

void InputFeed::deliver(const Input& input, std::int64_t nowMs)
{
    // An answer asked for during the delivery is recorded before the input itself, so its line
    // comes ahead of the input's line in the script.
    std::visit(Delivery{m_session, m_host, nowMs}, input);
    if (m_recorder)
        m_recorder->record(director().getTotalFrames(), input);
}

void InputFeed::setAsker(GameHost::Asker asker)
{
    // The lambda holds this, so the feed has to live as long as the host may call the asker.
    m_host.setAsker([this, asker = std::move(asker)] {
        const ExitAnswer answer = asker();
        if (m_recorder)
            m_recorder->recordAnswer(director().getTotalFrames(), answer);
        return answer;
    });
}

} // namespace host
