// --autoplay: the pilot flies every battle on the stage, and when a
// battle's results come up its summary line is printed.
#pragma once

#include "host/Autopilot.hpp"
#include "host/AutoplaySummary.hpp"

#include <cstdint>
#include <ostream>

namespace host {

class InputFeed;

class Autoplay {
public:
    // The pilot's inputs go through the feed.
    Autoplay(InputFeed& inputs, std::ostream& out) : m_out(out), m_pilot(inputs) {}

    // nowMs is the frame clock's reading.
    void beforeFrame(std::int64_t nowMs) { m_pilot.beforeFrame(nowMs); }
    // True in the frame a battle's results came up.
    bool afterFrame();

private:
    std::ostream& m_out;
    Autopilot m_pilot;
    BattleTally m_tally;
};

} // namespace host
