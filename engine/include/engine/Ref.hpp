// Intrusive reference counting: every engine object that nodes, arrays and
// caches share derives from Ref. An object starts with one reference owned
// by whoever created it; autorelease() hands that reference to the pool the
// director drains once per frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Gives the creator's reference to the current autorelease pool.
    Ref* autorelease();
    unsigned refCount() const { return m_refCount; }

private:
    unsigned m_refCount = 1;
};

// Objects whose creator's reference is released when the pool drains. The
// director owns one and drains it at the end of every frame, so objects made
// with create() live at least until then.
class AutoreleasePool {
public:
    AutoreleasePool() = default;
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;
    ~AutoreleasePool();

    void add(Ref* object);
    // Releases every pending object; objects autoreleased while draining are
    // kept for the next drain rather than released twice in one pass.
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

// Makes a T with new and autoreleases it: the usual way to build nodes that
// are about to be added to a parent.
template <class T, class... Args>
T* make(Args&&... args)
{
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

// A counted pointer for code that keeps an object outside the node tree.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    ~RefPtr()
    {
        if (m_ptr)
            m_ptr->release();
    }
    RefPtr& operator=(RefPtr other) noexcept
    {
        T* old = m_ptr;
        m_ptr = other.m_ptr;
        other.m_ptr = old;
        return *this;
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr = nullptr;
};

// An ordered array of counted references: adding retains, removing releases.
// The game keeps its live battle objects in these.
class Array : public Ref {
public:
    static Array* create() { return make<Array>(); }
    ~Array() override;

    void add(Ref* object);
    // Removes the first occurrence; no effect when absent.
    void remove(Ref* object);
    void removeAt(std::size_t index);
    // Removes every element that gone(element) picks in one pass, keeping
    // the others in their order: for taking many out at once, where one
    // removeAt each would move the rest of the array every time. gone is
    // called once for each element, first to last; the removed ones are
    // released once the array holds only the kept ones. Returns how many
    // went.
    template <class Gone>
    std::size_t removeIf(Gone gone);
    void clear();
    bool contains(const Ref* object) const;
    std::size_t count() const { return m_items.size(); }
    Ref* at(std::size_t index) const { return m_items[index]; }
    const std::vector<Ref*>& items() const { return m_items; }

private:
    static void releaseAll(const std::vector<Ref*>& objects);

    std::vector<Ref*> m_items;
};

template <class Gone>
std::size_t Array::removeIf(Gone gone)
{
    std::vector<Ref*> removed;
    std::size_t kept = 0;
    for (Ref* object : m_items) {
        if (gone(object))
            removed.push_back(object);
        else
            m_items[kept++] = object;
    }
    m_items.resize(kept);
    releaseAll(removed);
    return removed.size();
}

} // namespace engine
