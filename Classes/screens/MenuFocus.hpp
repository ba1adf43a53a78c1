// The choice that the arrow keys or the D-pad moved to on a screen, with its
// highlight, and the frame that most screens highlight it with. Nothing is
// highlighted until the first arrow, so that a player on the mouse sees the
// screen as it always was: the first arrow only shows where the choice
// stands, the next ones move it, and pressing before any arrow presses the
// first choice.
#pragma once

#include "screens/MenuKeys.hpp"

#include "engine/Node.hpp"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

class MenuFocus {
public:
    struct Choice {
        // Highlights this choice and no other.
        std::function<void()> show;
        std::function<void()> press;
    };

    MenuFocus() = default;
    // choices in reading order; first is chosen at the start. shown: the
    // screen already highlights the first choice.
    MenuFocus(std::vector<Choice> choices, std::size_t first, bool shown = false);

    // Up and Left go to the previous choice, Down and Right to the next
    // (the ends stop it), Press presses the choice. False for any other
    // command, which is the screen's to answer.
    bool answer(MenuCommand command);
    // Makes choice the current one, as the screen already highlights it.
    void choose(std::size_t choice);

private:
    std::vector<Choice> m_choices;
    std::size_t m_current = 0;
    bool m_shown = false;
};

// A glowing frame drawn round a node, cut from "focus_frame.png": its
// corners keep their size and its edges stretch, so it fits any button.
class FocusFrame : public engine::Node {
public:
    static FocusFrame* create();
    FocusFrame();
    const char* className() const override { return "FocusFrame"; }

    // Moves the frame round target's picture (its content box centred on
    // its position, as the hit tests see it), which must share the frame's
    // parent's space or lie in a node at that space's origin, and shows it.
    void surround(const engine::Node* target);

private:
    engine::Sprite* m_pieces[8] = {};
};

// Choices that highlight each item with frame and press it as a tap does,
// in the items' order.
std::vector<MenuFocus::Choice> framedChoices(FocusFrame* frame, std::initializer_list<engine::MenuItem*> items);
