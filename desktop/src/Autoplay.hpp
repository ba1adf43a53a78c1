// --autoplay: the pilot flies every battle on the stage, and when a
// battle's results come up its summary line is printed.
#pragma once

#include "AutoplaySummary.hpp"
#include "Autopilot.hpp"

#include <ostream>

namespace desktop {

class Autoplay {
public:
    explicit Autoplay(std::ostream& out) : m_out(out) {}

    void beforeFrame() { m_pilot.beforeFrame(); }
    // True in the frame a battle's results came up.
    bool afterFrame();

private:
    std::ostream& m_out;
    Autopilot m_pilot;
    BattleTally m_tally;
};

} // namespace desktop
