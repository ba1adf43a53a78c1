// What the autoplay pilot sees of a battle, read from the game's objects
// before each frame: everything that can hurt the plane as a moving box,
// the items worth collecting and the planes to fly under. Boxes are in the
// space the collision pass compares them in, each object's own parent
// space, so the parallax shift of the field is left out as the game
// leaves it out.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "engine/Ref.hpp"

#include <optional>
#include <vector>

class GameScene;

namespace host {

// An axis-aligned box at a steady velocity: centre + velocity * k is where
// the collision pass of the k-th frame from now meets it.
struct MovingBox {
    engine::Vec2 centre;
    // Half the width and half the height.
    engine::Vec2 half;
    // Points per frame.
    engine::Vec2 velocity;
};

struct Hazard {
    MovingBox box;
    // Life points a touch costs the plane.
    float harm = 0;
    // A screen bomb takes it away (enemy bullets).
    bool bombable = false;
    // It hurts again in every frame the touch lasts (the boss's body and
    // lasers); anything else is used up or done with by one touch.
    bool lingers = false;
};

struct Pickup {
    MovingBox box;
    // How much the pilot wants it; 0 for an item that would do nothing.
    float worth = 0;
};

struct FieldView {
    // The plane's position, and its collider as an offset from it.
    engine::Vec2 plane;
    engine::Vec2 colliderOffset;
    engine::Vec2 colliderHalf;
    // Where the plane's position can go (its steering limits).
    engine::Rect planeRange;
    // Shield and life together: what the next hits eat into.
    float planeLife = 0;
    std::vector<Hazard> hazards;
    std::vector<Pickup> pickups;
    // Ordinary enemies on the screen, to shoot at from below.
    std::vector<MovingBox> targets;
    // The boss's body while it lives.
    std::optional<MovingBox> boss;
};

// Reads the field frame after frame; the velocity of a plane moved by a
// path is what it moved since the previous reading.
class FieldReader {
public:
    FieldView read(const GameScene& battle);
    // Forgets the previous frame (a new battle, a pause).
    void forget() { m_seen.clear(); }

private:
    // The planes of the previous reading and where they stood. Each is held,
    // so that no new plane can take its address before it is compared.
    struct Sighting {
        engine::RefPtr<engine::Node> node;
        engine::Vec2 at;
    };
    engine::Vec2 motionOf(const engine::Node& node) const;

    std::vector<Sighting> m_seen;
};

} // namespace host
