/*
 * Hands a named post to the callbacks registered under that name, in the order they were added,
 * and counts the posts of each name. Observers are only compared as pointers, never followed, so
 * their entries stay until they are removed explicitly.
 */
#include "engine/NotificationCenter.hpp"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback)
{
    // A second registration for the same observer and name is dropped and the first callback
    // stays; replacing it takes a removal first.
    const bool known = std::any_of(m_observers.begin(), m_observers.end(), [&](const Observer& entry) {
        return entry.observer == observer && entry.name == name;
    });
    if (!known)
        m_observers.push_back({observer, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    std::erase_if(m_observers, [&](const Observer& entry) { return entry.observer == observer && entry.name == name; });
}

void NotificationCenter::removeAllObservers(const void* observer)
{
    std::erase_if(m_observers, [&](const Observer& entry) { return entry.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    // The count goes up before the callbacks run and even when nobody listens, so a callback that
    // asks postCount finds its own post included.
    auto count = std::find_if(m_posts.begin(), m_posts.end(), [&](const auto& post) { return post.first == name; });
    if (count == m_posts.end())
        m_posts.emplace_back(name, 1);
    else
        ++count->second;

    // Callbacks may add or remove observers (even themselves); they run from
    // a copy taken now, so such changes count from the next post on.
    std::vector<Callback> callbacks;
    for (const Observer& entry : m_observers) {
        if (entry.name == name)
            callbacks.push_back(entry.callback);
    }
    for (const Callback& callback : callbacks)
        callback(object);
}

std::size_t NotificationCenter::postCount(const std::string& name) const
{
    for (const auto& post : m_posts) {
        if (post.first == name)
            return post.second;
    }
    return 0;
}

} // namespace engine
