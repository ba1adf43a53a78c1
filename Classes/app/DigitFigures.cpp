/*
 * Turns a number into digit cells and lays them out over a fixed row of sprites.
 */
#include "app/DigitFigures.hpp"

#include "engine/Sprite.hpp"

#include <algorithm>

engine::Rect digitCell(const engine::Rect (&cells)[10], std::int32_t d)
{
    return cells[(d % 10 + 10) % 10];
}

void showFigure(engine::Sprite* const (&row)[kFigureSlots], const engine::Rect (&cells)[10], std::int32_t value)
{
    value = std::min(value, kLargestFigure);
    int digits = 1;
    std::int32_t place = 1;
    // For 305, place ends at 100: the slots get 305 / 100 = 3, then 30 (cell 0), then 305 (cell
    // 5).
    while (digits < kFigureSlots && place * 10 <= value) {
        place *= 10;
        ++digits;
    }
    for (int i = 0; i < kFigureSlots; ++i) {
        row[i]->setVisible(i < digits);
        if (i < digits) {
            row[i]->setTextureRect(digitCell(cells, value / place));
            place /= 10;
        }
    }
}
