// Geometry every battle object shares: the one conversion between degrees
// and radians, and the box of a node centred on its position.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Node.hpp"

// Aiming, bullet headings and sprite turns all use pi rounded to 3.1415927,
// so every angle the game derives comes out the same wherever it is worked.
constexpr double kBattlePi = 3.1415927;

constexpr double radiansToDegrees(double radians)
{
    return radians * 180 / kBattlePi;
}

constexpr double degreesToRadians(double degrees)
{
    return degrees * kBattlePi / 180;
}

// (x - w/2, y - h/2, w, h) from the node's position and content size, in its
// parent's space. Anchor, rotation and scale are ignored on purpose: the
// collision rules are written against this box.
inline engine::Rect centredBox(const engine::Node& node)
{
    const engine::Vec2 p = node.getPosition();
    const engine::Size s = node.getContentSize();
    return {p.x - s.width / 2, p.y - s.height / 2, s.width, s.height};
}
