// How one screen hands over to the next: both move by one screen width
// the same way at the same time, the newcomer following from off the
// screen, so the two pass like pages on a strip. Every change of screen
// slides through here, and the slide times live here.
#pragma once

#include "engine/Node.hpp"

#include <functional>

namespace engine {
class FiniteTimeAction;
}

// One screen width in this long: every change of screen.
constexpr float kSlideSeconds = 0.3f;
// The title moves at an easier pace: its pages once the first one is in,
// and the main menu it hands over to.
constexpr float kTitleSlideSeconds = 0.5f;

// Which way the screens move.
enum class Towards { Left, Right };

// How a newcomer is added and what follows its slide.
struct Arrival {
    int z = 0;
    int tag = engine::kInvalidTag;
    // Runs when the slide ends, when given.
    std::function<void()> then = nullptr;
    float seconds = kSlideSeconds;
};

// A move by one screen width, for screens whose slide is part of a larger
// action (the title's pages fade as they move).
engine::FiniteTimeAction* screenSlide(Towards side, float seconds = kSlideSeconds);

// Moves node off by one screen width; then, when given, runs as the slide
// ends. A node removed with clean-up before that never runs it, so then may
// use node.
void slideAway(engine::Node* node, Towards side, std::function<void()> then = {});

// Puts screen one width off on the side it comes from, adds it to parent
// and slides it into place.
void slideIn(engine::Node* parent, engine::Node* screen, Towards side, Arrival arrival = {});

// The usual change of screen: leaving slides away and calls gone when its
// slide ends (it removes itself there), while coming slides in after it
// into leaving's parent.
void handOver(engine::Node* leaving, engine::Node* coming, Towards side, std::function<void()> gone);
