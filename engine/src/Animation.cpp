/*
 * Keeps lists of sprite frames with the delay between them, and a cache that finds such animations
 * by name. An animation holds a reference to each of its frames, and the cache holds one to each
 * animation until it is replaced or removed.
 */
#include "engine/Animation.hpp"

#include "engine/Log.hpp"
#include "engine/SpriteFrame.hpp"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    auto* animation = new Animation(frames, delayPerUnit);
    animation->autorelease();
    return animation;
}

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit) : m_delay(delayPerUnit)
{
    // A frame looked up under a wrong name arrives as null; playing would
    // then show nothing for it, so it is left out instead.
    for (SpriteFrame* frame : frames) {
        if (!frame) {
            log(LogLevel::Warning, "Animation", "missing frame left out of an animation");
            continue;
        }
        frame->retain();
        m_frames.push_back(frame);
    }
}

Animation::~Animation()
{
    for (SpriteFrame* frame : m_frames)
        frame->release();
}

AnimationCache::~AnimationCache()
{
    removeAll();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation)
        return;
    // Retained before the old one is released, so adding the same animation again under its name
    // cannot free it.
    animation->retain();
    auto [it, inserted] = m_animations.emplace(name, animation);
    if (!inserted) {
        Animation* old = it->second;
        it->second = animation;
        old->release();
    }
}

// The caller gets no reference of its own and must retain the animation to keep it beyond its
// removal from the cache.
Animation* AnimationCache::animationByName(const std::string& name) const
{
    auto it = m_animations.find(name);
    if (it == m_animations.end()) {
        log(LogLevel::Warning, "AnimationCache", "no animation named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    auto it = m_animations.find(name);
    if (it == m_animations.end())
        return;
    Animation* animation = it->second;
    m_animations.erase(it);
    animation->release();
}

void AnimationCache::removeAll()
{
    // The map is emptied before anything is released, so the releases work on a list that nothing
    // else can change.
    std::map<std::string, Animation*> animations;
    animations.swap(m_animations);
    for (auto& entry : animations)
        entry.second->release();
}

} // namespace engine
