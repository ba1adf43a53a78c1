// The bookkeeping the scheduler and the action manager share: entries kept
// in one flat list in the order they were added, each owned by a target
// that knows its own indexes into the list and whether it is paused. A
// frame walks the list by index; removals only mark entries dead, and the
// list is compacted once no walk is under way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::detail {

// Counts the walks of a list that are in progress: a removal made from
// inside one (a call-back, a destructor) must not compact the list under it.
class WalkGuard {
public:
    explicit WalkGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~WalkGuard() { --m_depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& m_depth;
};

// The indexes of one target's entries in a list, in the order they were
// added.
class IndexList {
public:
    void add(std::size_t index) { m_indexes.push_back(index); }
    void remove(std::size_t index) { m_indexes.erase(std::find(m_indexes.begin(), m_indexes.end(), index)); }
    void clear() { m_indexes.clear(); }
    bool empty() const { return m_indexes.empty(); }
    std::size_t size() const { return m_indexes.size(); }
    std::vector<std::size_t>::const_iterator begin() const { return m_indexes.begin(); }
    std::vector<std::size_t>::const_iterator end() const { return m_indexes.end(); }

private:
    std::vector<std::size_t> m_indexes;
};

// The index of a target's only entry in a list (a per-frame update), held
// in place: a target never has two, and most nodes have one.
class OneIndex {
public:
    void add(std::size_t index) { m_index = index; }
    void remove(std::size_t /*index*/) { m_index = kNone; }
    void clear() { m_index = kNone; }
    bool empty() const { return m_index == kNone; }
    // Only when not empty.
    std::size_t index() const { return m_index; }
    const std::size_t* begin() const { return &m_index; }
    const std::size_t* end() const { return &m_index + (empty() ? 0 : 1); }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t m_index = kNone;
};

// What every entry of an EntryList carries besides its own data; the list
// sets it. Indexes is IndexList or OneIndex.
template <class Indexes>
struct ListedEntry {
    using IndexType = Indexes;
    // The owning target's indexes into the list. Left dangling once the
    // entry is dead and its target forgotten; dead entries never use it.
    Indexes* indexes = nullptr;
    // A copy of the target's flag, so a frame needs no look-up.
    bool paused = false;
    // Retired: skipped by walks and dropped by the next compaction.
    bool dead = false;
};

// The entries of every target, in the order they were added. Walks go by
// index, because what an entry runs may add entries and so move the vector.
template <class Entry>
class EntryList {
public:
    using Indexes = typename Entry::IndexType;

    std::size_t size() const { return m_entries.size(); }
    Entry& operator[](std::size_t index) { return m_entries[index]; }
    const Entry& operator[](std::size_t index) const { return m_entries[index]; }

    // Appends the entry and records it among its target's indexes.
    Entry& add(Entry entry, Indexes& indexes, bool paused)
    {
        entry.indexes = &indexes;
        entry.paused = paused;
        entry.dead = false;
        m_entries.push_back(std::move(entry));
        indexes.add(m_entries.size() - 1);
        return m_entries.back();
    }

    // Marks the entry dead and takes it off its target's indexes. Letting go
    // of what it holds is the caller's job, before the next compaction.
    void retire(std::size_t index)
    {
        Entry& entry = m_entries[index];
        entry.dead = true;
        ++m_dead;
        entry.indexes->remove(index);
    }

    // Retires every entry of one target, handing each to take(entry) first
    // so the caller can take what it holds.
    template <class Take>
    void retireAll(Indexes& indexes, Take take)
    {
        for (std::size_t index : indexes) {
            Entry& entry = m_entries[index];
            entry.dead = true;
            ++m_dead;
            take(entry);
        }
        indexes.clear();
    }

    void setPaused(const Indexes& indexes, bool paused)
    {
        for (std::size_t index : indexes)
            m_entries[index].paused = paused;
    }

    // Held for as long as a walk of the list goes on.
    [[nodiscard]] WalkGuard walk() { return WalkGuard(m_walkDepth); }

    // Sweeps the dead entries once they are a quarter of the list, so a frame
    // skips only a few and retiring many one by one stays linear; never under
    // a walk. Dead entries must hold nothing by then: destroying them frees
    // nothing that could call back in.
    void compact()
    {
        if (m_walkDepth > 0 || m_dead == 0 || m_dead * 4 < m_entries.size())
            return;
        std::erase_if(m_entries, [](const Entry& entry) { return entry.dead; });
        for (Entry& entry : m_entries)
            entry.indexes->clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            m_entries[i].indexes->add(i);
        m_dead = 0;
    }

private:
    std::vector<Entry> m_entries;
    std::size_t m_dead = 0;
    int m_walkDepth = 0;
};

// What each target has in the lists. Only targets that have entries or are
// paused have a state, so the many nodes without any cost one look-up. The
// map is node-based, so entries can point into a state while other targets
// come and go. State has `bool paused` and `bool empty() const` (no
// entries left).
template <class Target, class State>
class TargetTable {
public:
    State* find(const Target* target)
    {
        auto found = m_states.find(target);
        return found == m_states.end() ? nullptr : &found->second;
    }
    const State* find(const Target* target) const
    {
        auto found = m_states.find(target);
        return found == m_states.end() ? nullptr : &found->second;
    }
    // Made on first use.
    State& stateOf(const Target* target) { return m_states[target]; }

    // Forgets a target with no entries left, unless it is paused: what it
    // starts later must start paused.
    void forgetIfEmpty(const Target* target)
    {
        auto found = m_states.find(target);
        if (found != m_states.end() && found->second.empty() && !found->second.paused)
            m_states.erase(found);
    }
    // Forgets the target even if paused: it is dying, and its address may be
    // used again.
    void forget(const Target* target) { m_states.erase(target); }

    bool empty() const { return m_states.empty(); }
    // Some target, for a teardown that goes one target at a time.
    const Target* any() const { return m_states.begin()->first; }

private:
    std::unordered_map<const Target*, State> m_states;
};

} // namespace engine::detail
