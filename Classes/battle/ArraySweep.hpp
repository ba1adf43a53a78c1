// The walk over a live-object array that the collision passes, the screen
// bomb and the beams share: every element is visited in order, and the ones
// found used up are destroyed and taken out without skipping the next.
#pragma once

#include "engine/Ref.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

// visit(T*) answers whether the element is used up; a used-up one gets its
// destory() and leaves the array. It is held meanwhile: its own destory may
// free its last other reference, or take it out of the array already (a
// player bullet does). For passes where most elements need nothing done,
// needsLook(T*) picks the ones to visit; the others are passed over in a
// loop that calls nothing else, as if visit had answered false. So
// needsLook changes nothing and answers true for every element that visit
// would change or find used up.
template <class T, class NeedsLook, class Visit>
void sweepLooking(engine::Array* array, NeedsLook needsLook, Visit visit)
{
    const auto looks = [&needsLook](engine::Ref* item) { return needsLook(static_cast<T*>(item)); };
    for (std::size_t i = 0;;) {
        const auto& items = array->items();
        const auto found = std::find_if(items.begin() + std::ptrdiff_t(std::min(i, items.size())), items.end(), looks);
        if (found == items.end())
            return;
        i = std::size_t(std::distance(items.begin(), found));
        auto* item = static_cast<T*>(*found);
        if (!visit(item)) {
            ++i;
            continue;
        }
        engine::RefPtr<T> keep(item);
        item->destory();
        if (i < array->count() && array->at(i) == item)
            array->removeAt(i);
        else
            array->remove(item);
    }
}

// Every element visited in turn.
template <class T, class Visit>
void sweep(engine::Array* array, Visit visit)
{
    sweepLooking<T>(array, [](T*) { return true; }, visit);
}
