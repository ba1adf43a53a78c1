// The walk over a live-object array that the collision passes, the screen
// bomb and the beams share: every element is visited in order, and the ones
// found used up are destroyed and taken out without skipping the next.
#pragma once

#include "engine/Ref.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// visit(T*) answers whether the element is used up; a used-up one gets its
// destory() at once and leaves the array when the walk ends, all of them
// in one pass that keeps the order of the rest (one removal each would move
// the rest of the array every time: with tens of thousands of bullets that
// was most of a frame). It is held meanwhile: its own destory may free its
// last other reference, or take it out of the array already (a player
// bullet does). Until the walk ends the used-up elements are still in the
// array, so no visit may start another walk over the same array. For passes
// where most elements need nothing done, needsLook(T*) picks the ones to
// visit; the others are passed over in a loop that calls nothing else, as
// if visit had answered false. So needsLook changes nothing and answers
// true for every element that visit would change or find used up.
template <class T, class NeedsLook, class Visit>
void sweepLooking(engine::Array* array, NeedsLook needsLook, Visit visit)
{
    const auto looks = [&needsLook](engine::Ref* item) { return needsLook(static_cast<T*>(item)); };
    // In the order they stand in the array.
    std::vector<engine::RefPtr<T>> usedUp;
    for (std::size_t i = 0;;) {
        // Read afresh each time: a visit may add to the array.
        const auto& items = array->items();
        const auto found = std::find_if(items.begin() + std::ptrdiff_t(std::min(i, items.size())), items.end(), looks);
        if (found == items.end())
            break;
        i = std::size_t(std::distance(items.begin(), found));
        auto* item = static_cast<T*>(*found);
        if (!visit(item)) {
            ++i;
            continue;
        }
        usedUp.emplace_back(item);
        item->destory();
        if (i < array->count() && array->at(i) == item)
            ++i;
        else if (!array->contains(item))
            usedUp.pop_back(); // it took itself out, and the next is in its place
    }
    if (usedUp.empty())
        return;
    // The array only grows at its end or loses elements, so the used-up
    // ones are met in the order they were found.
    std::size_t next = 0;
    array->removeIf([&](engine::Ref* item) {
        if (next == usedUp.size() || usedUp[next].get() != item)
            return false;
        ++next;
        return true;
    });
    // Any that a visit took out or moved meanwhile, one by one.
    for (; next < usedUp.size(); ++next)
        array->remove(usedUp[next].get());
}

// Every element visited in turn.
template <class T, class Visit>
void sweep(engine::Array* array, Visit visit)
{
    sweepLooking<T>(
        array, [](T*) { return true; }, visit);
}
