// Counts the walks of a list that are in progress, for the action manager
// and the scheduler: their lists are walked by index, and a removal made
// from inside a walk (a call-back, a destructor) must not compact the list
// under it.
#pragma once

namespace engine::detail {

class WalkGuard {
public:
    explicit WalkGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~WalkGuard() { --m_depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& m_depth;
};

} // namespace engine::detail
