/*
 * Keeps the current choice of a screen and draws the frame round it. MenuFocus knows only indices
 * and callbacks; framedChoices ties these to menu items and one shared FocusFrame, so showing a
 * choice moves the frame off the previous one.
 */
#include "screens/MenuFocus.hpp"

#include "app/Catalogue.hpp"

#include "engine/Menu.hpp"
#include "engine/Sprite.hpp"

#include <utility>

namespace {

// How far the frame's outer edge stands off the target's picture.
constexpr float kMargin = 10;
// The side of one cell of the frame's picture.
constexpr float kPiece = float(catalogue::kFocusFrame.cell(0).w);

} // namespace

MenuFocus::MenuFocus(std::vector<Choice> choices, std::size_t first, bool shown)
    : m_choices(std::move(choices)), m_current(first), m_shown(shown)
{}

bool MenuFocus::answer(MenuCommand command)
{
    if (m_choices.empty())
        return false;
    std::size_t next = m_current;
    switch (command) {
    case MenuCommand::Up:
    case MenuCommand::Left:
        // While nothing is highlighted the index stays put, so the first arrow falls through to
        // show it. Starting at 2, Down shows 2 and the next Down moves to 3.
        if (next > 0 && m_shown)
            --next;
        break;
    case MenuCommand::Down:
    case MenuCommand::Right:
        if (next + 1 < m_choices.size() && m_shown)
            ++next;
        break;
    case MenuCommand::Press: m_choices[m_current].press(); return true;
    default: return false;
    }
    if (next != m_current || !m_shown) {
        m_current = next;
        m_shown = true;
        m_choices[m_current].show();
    }
    return true;
}

void MenuFocus::choose(std::size_t choice)
{
    // Taken without a range check: the caller must pass an index below the number of choices, or
    // the next Press reads past the end.
    m_current = choice;
    m_shown = true;
}

FocusFrame* FocusFrame::create()
{
    return engine::make<FocusFrame>();
}

FocusFrame::FocusFrame()
{
    std::size_t piece = 0;
    for (std::size_t cell = 0; cell < catalogue::kFocusFrame.cells.size(); ++cell) {
        // The middle cell is skipped without advancing piece, so m_pieces stays gapless and in the
        // order that places in surround relies on.
        if (cell == catalogue::kFocusFrameMiddle)
            continue;
        m_pieces[piece] = engine::Sprite::create(catalogue::kFocusFrame.file, cellOf(catalogue::kFocusFrame, cell));
        addChild(m_pieces[piece++]);
    }
    setVisible(false);
}

void FocusFrame::surround(const engine::Node* target)
{
    const engine::Size size = target->getContentSize();
    // Offsets run to the centres of the corner pieces. For a target 200 wide and pieces of 32,
    // halfWidth is 100 + 10 - 16 = 94 and across is (188 - 32) / 32 = 4.875, an edge 156 wide that
    // just fills the gap between the corners.
    const float halfWidth = size.width / 2 + kMargin - kPiece / 2;
    const float halfHeight = size.height / 2 + kMargin - kPiece / 2;
    const float across = (2 * halfWidth - kPiece) / kPiece;
    const float along = (2 * halfHeight - kPiece) / kPiece;
    // The cells row by row from the top left, the middle one left out.
    const struct {
        float x, y, scaleX, scaleY;
    } places[] = {
        {-halfWidth, halfHeight, 1, 1}, {0, halfHeight, across, 1},     {halfWidth, halfHeight, 1, 1},
        {-halfWidth, 0, 1, along},      {halfWidth, 0, 1, along},       {-halfWidth, -halfHeight, 1, 1},
        {0, -halfHeight, across, 1},    {halfWidth, -halfHeight, 1, 1},
    };
    for (std::size_t i = 0; i < std::size(places); ++i) {
        m_pieces[i]->setPosition(places[i].x, places[i].y);
        m_pieces[i]->setScaleX(places[i].scaleX);
        m_pieces[i]->setScaleY(places[i].scaleY);
    }
    setPosition(target->getPosition());
    setVisible(true);
}

std::vector<MenuFocus::Choice> framedChoices(FocusFrame* frame, std::initializer_list<engine::MenuItem*> items)
{
    std::vector<MenuFocus::Choice> choices;
    // The callbacks hold bare pointers, so the frame and the items must outlive the choices.
    for (engine::MenuItem* item : items)
        choices.push_back({[frame, item] { frame->surround(item); }, [item] { item->activate(); }});
    return choices;
}
