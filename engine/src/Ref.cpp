/*
 * Counts references to objects and deletes an object when release takes its count to zero. An
 * autoreleased object waits in the Director's pool until a drain releases it, while an Array
 * retains an object for each slot it fills and releases it when the slot goes. Both take entries
 * out of their list before releasing them, since a release can run a destructor that comes back to
 * the list.
 */
#include "engine/Ref.hpp"

#include "engine/Director.hpp"
#include "engine/Log.hpp"

#include <algorithm>
#include <cassert>

namespace engine {

void Ref::release()
{
    assert(m_refCount > 0 && "release of an object that is already gone");
    if (m_refCount == 0)
        return;
    if (--m_refCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    // Nothing is retained here: the pool's later release uses up a reference the caller already
    // holds.
    Director::instance().autoreleasePool().add(this);
    return this;
}

AutoreleasePool::~AutoreleasePool()
{
    // One drain may not be enough, as the destructors it runs can add more objects.
    while (!m_objects.empty())
        drain();
}

void AutoreleasePool::add(Ref* object)
{
    if (object)
        m_objects.push_back(object);
}

void AutoreleasePool::drain()
{
    // Swapped out first: releases may autorelease new objects, which wait
    // for the next drain.
    std::vector<Ref*> pending;
    pending.swap(m_objects);
    for (Ref* object : pending)
        object->release();
}

Array::~Array()
{
    clear();
}

void Array::add(Ref* object)
{
    if (!object) {
        log(LogLevel::Error, "Array", "refused to add a null object");
        return;
    }
    object->retain();
    m_items.push_back(object);
}

void Array::remove(Ref* object)
{
    // Only the first match goes: an object added twice keeps its second slot and that slot's
    // reference.
    auto it = std::find(m_items.begin(), m_items.end(), object);
    if (it == m_items.end())
        return;
    m_items.erase(it);
    object->release();
}

void Array::removeAt(std::size_t index)
{
    if (index >= m_items.size()) {
        log(LogLevel::Error, "Array", "removeAt(%zu) past the end (%zu items)", index, m_items.size());
        return;
    }
    Ref* object = m_items[index];
    m_items.erase(m_items.begin() + std::ptrdiff_t(index));
    object->release();
}

void Array::clear()
{
    std::vector<Ref*> items;
    items.swap(m_items);
    releaseAll(items);
}

void Array::releaseAll(const std::vector<Ref*>& objects)
{
    // Called once the array no longer holds them, so a destructor that looks
    // at this array sees a consistent one.
    for (Ref* object : objects)
        object->release();
}

bool Array::contains(const Ref* object) const
{
    return std::find(m_items.begin(), m_items.end(), object) != m_items.end();
}

} // namespace engine
