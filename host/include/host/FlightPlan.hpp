// How the autoplay pilot picks the plane's movement for one frame: it
// tries a fan of steady movements, foresees for each the first touch with
// every hazard on the field over the next frames, and takes the one that
// risks least on the way to where it wants to be (under a target, or on an
// item).
#pragma once

#include "host/FieldView.hpp"

#include "engine/Geometry.hpp"

namespace host {

struct FlightPlan {
    // The plane's movement for this frame.
    engine::Vec2 step;
    // Life points the chosen movement still loses within a few frames to
    // hazards a screen bomb would take away: what no movement avoids.
    float imminentHarm = 0;
};

// Where the pilot wants the plane: on the best item within reach, else
// under the boss or the nearest enemy, else low in the middle.
engine::Vec2 chooseGoal(const FieldView& view);

FlightPlan planFlight(const FieldView& view, engine::Vec2 goal);

} // namespace host
