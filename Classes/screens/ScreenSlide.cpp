/*
 * Builds each screen change from one relative move of a screen width, with an optional callback
 * sequenced after it. slideIn and slideAway share runSlide, and handOver starts both in the same
 * call.
 */
#include "screens/ScreenSlide.hpp"

#include "app/Globals.hpp"

#include "engine/Actions.hpp"

#include <utility>

namespace {

float widthsTowards(Towards side)
{
    return side == Towards::Left ? -m_winSize.width : m_winSize.width;
}

void runSlide(engine::Node* node, Towards side, std::function<void()> then, float seconds)
{
    engine::FiniteTimeAction* slide = screenSlide(side, seconds);
    if (then)
        slide = engine::Sequence::create(slide, engine::CallFunc::create(std::move(then)));
    node->runAction(slide);
}

} // namespace

engine::FiniteTimeAction* screenSlide(Towards side, float seconds)
{
    return engine::MoveBy::create(seconds, engine::Vec2(widthsTowards(side), 0));
}

void slideAway(engine::Node* node, Towards side, std::function<void()> then)
{
    runSlide(node, side, std::move(then), kSlideSeconds);
}

void slideIn(engine::Node* parent, engine::Node* screen, Towards side, Arrival arrival)
{
    // The start offset is the opposite of the move, so the two cancel out: going Left on a 480
    // wide screen, it starts at x = 480 and moves by -480 to 0.
    screen->setPosition(-widthsTowards(side), 0);
    parent->addChild(screen, arrival.z, arrival.tag);
    runSlide(screen, side, std::move(arrival.then), arrival.seconds);
}

void handOver(engine::Node* leaving, engine::Node* coming, Towards side, std::function<void()> gone)
{
    slideAway(leaving, side, std::move(gone));
    slideIn(leaving->getParent(), coming, side);
}
