/*
 * Prints one summary line per battle, on the frame when the tally reports it finished.
 */
#include "host/Autoplay.hpp"

#include "engine/Director.hpp"

namespace host {

bool Autoplay::afterFrame()
{
    if (!m_tally.afterFrame())
        return false;
    m_out << summaryLine(m_tally.figures(), engine::Director::instance().getAnimationInterval()) << std::endl;
    return true;
}

} // namespace host
