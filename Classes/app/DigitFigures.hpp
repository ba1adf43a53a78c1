// Numbers drawn as digit sprites cut from a digit strip: the cell of a
// digit, and the seven-slot figures of the battle's status display and the
// results overlay (left-aligned, most significant digit in the first slot).
#pragma once

#include "engine/Geometry.hpp"

#include <cstdint>

namespace engine {
class Sprite;
}

constexpr int kFigureSlots = 7;
constexpr std::int32_t kLargestFigure = 9999999;

// The cell of digit d. Saved values can be anything, so only the last
// decimal digit of d picks the cell.
engine::Rect digitCell(const engine::Rect (&cells)[10], std::int32_t d);

// Shows value in the row: as many slots as the value has decimal digits
// show them, the others are hidden. Values above kLargestFigure show as
// kLargestFigure.
void showFigure(engine::Sprite* const (&row)[kFigureSlots], const engine::Rect (&cells)[10], std::int32_t value);
