// The walk over a live-object array that the collision passes, the screen
// bomb and the beams share: every element is visited in order, and the ones
// found used up are destroyed and taken out without skipping the next.
#pragma once

#include "engine/Ref.hpp"

#include <cstddef>

// visit(T*) answers whether the element is used up; a used-up one gets its
// destory() and leaves the array. It is held meanwhile: its own destory may
// free its last other reference, or take it out of the array already (a
// player bullet does).
template <class T, class Visit>
void sweep(engine::Array* array, Visit visit)
{
    for (std::size_t i = 0; i < array->count();) {
        auto* item = static_cast<T*>(array->at(i));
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
