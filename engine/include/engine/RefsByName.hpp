// Counted objects stored by name: the one map behind the texture, sprite
// frame and animation caches. Storing retains, removing releases; what a
// cache does on a miss is the cache's own.
#pragma once

#include "engine/Ref.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::detail {

template <class T>
class RefsByName {
public:
    RefsByName() = default;
    RefsByName(const RefsByName&) = delete;
    RefsByName& operator=(const RefsByName&) = delete;
    ~RefsByName() { clear(); }

    // Retains the object; one stored under the same name before is released.
    void put(const std::string& name, T* object)
    {
        object->retain();
        auto [it, inserted] = m_objects.emplace(name, object);
        if (!inserted)
            std::exchange(it->second, object)->release();
    }

    // Null when nothing has that name.
    T* find(const std::string& name) const
    {
        auto it = m_objects.find(name);
        return it == m_objects.end() ? nullptr : it->second;
    }

    void remove(const std::string& name)
    {
        auto it = m_objects.find(name);
        if (it == m_objects.end())
            return;
        T* object = it->second;
        m_objects.erase(it);
        object->release();
    }

    // Removes every object for which drop(object) is true, all of them
    // before any is released.
    template <class Drop>
    void removeIf(Drop drop)
    {
        std::vector<T*> dropped;
        for (auto it = m_objects.begin(); it != m_objects.end();) {
            if (drop(*it->second)) {
                dropped.push_back(it->second);
                it = m_objects.erase(it);
            } else {
                ++it;
            }
        }
        for (T* object : dropped)
            object->release();
    }

    void clear()
    {
        // Emptied before anything is released: a release may run
        // destructors that come back to this map.
        std::map<std::string, T*> objects;
        objects.swap(m_objects);
        for (auto& entry : objects)
            entry.second->release();
    }

    const std::map<std::string, T*>& entries() const { return m_objects; }
    std::size_t size() const { return m_objects.size(); }

private:
    std::map<std::string, T*> m_objects;
};

} // namespace engine::detail
