/*
 * Builds animations from sprite frames and keeps them in a cache by name. An animation holds a
 * reference to each frame it lists for its whole life.
 */
#include "engine/Animation.hpp"

#include "engine/Log.hpp"
#include "engine/SpriteFrame.hpp"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    auto* animation = new Animation(frames, delayPerUnit);
    // The pool now owns the first reference: a caller that needs the animation past the next drain
    // must retain it.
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
        // Retained once per entry, so a frame listed twice is held twice, matching the
        // destructor's release per entry.
        frame->retain();
        m_frames.push_back(frame);
    }
}

Animation::~Animation()
{
    for (SpriteFrame* frame : m_frames)
        frame->release();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    // A null animation leaves an entry already under that name as it was.
    if (animation)
        m_animations.put(name, animation);
}

Animation* AnimationCache::animationByName(const std::string& name) const
{
    Animation* animation = m_animations.find(name);
    if (!animation)
        log(LogLevel::Warning, "AnimationCache", "no animation named \"%s\"", name.c_str());
    return animation;
}

void AnimationCache::removeAnimationByName(const std::string& name)
{
    m_animations.remove(name);
}

void AnimationCache::removeAll()
{
    m_animations.clear();
}

} // namespace engine
