#include "host/InputFeed.hpp"

#include "host/PadMapping.hpp"
#include "host/Recorder.hpp"
#include "host/Script.hpp"
#include "host/Session.hpp"

#include "engine/Director.hpp"
#include "engine/Gamepad.hpp"
#include "engine/KeyboardDispatcher.hpp"
#include "engine/TouchDispatcher.hpp"

namespace host {

namespace {

std::uint64_t framesSoFar()
{
    return engine::Director::instance().getTotalFrames();
}

} // namespace

Command touchInput(Command::Kind kind, engine::Vec2 point)
{
    Command input;
    input.kind = kind;
    input.x1 = point.x;
    input.y1 = point.y;
    return input;
}

Command keyInput(engine::KeyCode key, bool down)
{
    Command input;
    input.kind = Command::Kind::Key;
    input.key = key;
    input.keyDown = down;
    return input;
}

InputFeed::InputFeed(Session& session, GameHost& host, Recorder* recorder)
    : m_session(session), m_host(host), m_recorder(recorder)
{
}

void InputFeed::deliver(const Command& input, std::int64_t nowMs)
{
    using Kind = Command::Kind;
    auto& director = engine::Director::instance();
    const engine::Vec2 point(input.x1, input.y1);
    switch (input.kind) {
    case Kind::Down: director.touchDispatcher().touchBegan(point); break;
    case Kind::Move: director.touchDispatcher().touchMoved(point); break;
    case Kind::Up: director.touchDispatcher().touchEnded(point); break;
    case Kind::Key:
        if (input.keyDown)
            director.keyboardDispatcher().keyPressed(input.key);
        else
            director.keyboardDispatcher().keyReleased(input.key);
        break;
    case Kind::Pad: padButtonChanged(input.padButton, input.keyDown, m_host, nowMs); break;
    case Kind::PadStick: director.gamepad().setStick(point); break;
    case Kind::Back: m_host.pressBack(nowMs); break;
    case Kind::Background: m_session.enterBackground(); break;
    case Kind::Foreground: m_session.enterForeground(); break;
    case Kind::Surface: m_session.recreateSurface(); break;
    default: return;
    }
    if (m_recorder)
        m_recorder->record(framesSoFar(), input);
}

void InputFeed::setAsker(GameHost::Asker asker)
{
    m_host.setAsker([this, asker = std::move(asker)] {
        const ExitAnswer answer = asker();
        if (m_recorder)
            m_recorder->recordAnswer(framesSoFar(), answer);
        return answer;
    });
}

} // namespace host
