// What the tests of the battle's screens share: where the buttons of the
// upgrade screen, the pause overlay, the results overlay and the battle
// are, and the upgrade screen's digit figures read back as text.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Sprite.hpp"
#include "engine/SpriteBatchNode.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace at {

// The upgrade screen.
inline engine::Vec2 row(int i)
{
    return {240, 800 * (0.82f - 0.09f * float(i))};
}
inline engine::Vec2 upgradeButton(int i)
{
    return {408, row(i).y};
}
inline engine::Vec2 pack(int k)
{
    return {120.0f * float(k + 1), 78};
}
const engine::Vec2 kClose(432, 736);
const engine::Vec2 kNoticeClose(392, 568.8f);
const engine::Vec2 kNoticeButton(240, 360);
// Inside the notice's panel, on neither of its controls.
const engine::Vec2 kNoticePanel(150, 450);
// On no row, button or pack of the upgrade screen.
const engine::Vec2 kNowhere(240, 250);

// The pause overlay (the same sums as the screen makes, so that places
// compare equal).
const engine::Vec2 kResume(240, 0.6f * 800);
const engine::Vec2 kPauseUpgrade(240, 0.5f * 800);
const engine::Vec2 kMainMenu(240, 0.4f * 800);
const engine::Vec2 kMusicSwitch(0.75f * 480, 0.93f * 800);
const engine::Vec2 kAudioSwitch(0.86f * 480, 0.93f * 800);

// The results overlay.
const engine::Vec2 kContinue(480 - 180 / 2, 0.8f * 64);
const engine::Vec2 kResultsUpgrade(240 + 0.75f * 150, 800 / 4 + 0.45f * 56);

// The battle's status display.
const engine::Vec2 kPauseButton(436, 771.4f);
const engine::Vec2 kBattleUpgrade(430.5f, 127.3f);

} // namespace at

// A figure as text: its digits from left to right, '/' for the separator.
inline std::string figureText(const engine::Node* figure)
{
    std::vector<const engine::Sprite*> digits;
    for (const engine::Node* child : figure->getChildren())
        digits.push_back(static_cast<const engine::Sprite*>(child));
    std::sort(digits.begin(), digits.end(),
              [](const engine::Sprite* a, const engine::Sprite* b) { return a->getPosition().x < b->getPosition().x; });
    std::string text;
    for (const engine::Sprite* digit : digits) {
        const engine::Rect cell = digit->getTextureRect();
        const int index = int(cell.origin.x / cell.size.width);
        text += index == 10 ? '/' : char('0' + index);
    }
    return text;
}
