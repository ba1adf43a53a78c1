// A list of sprite frames with one delay per frame, and the cache of
// animations by name.
#pragma once

#include "engine/Ref.hpp"
#include "engine/RefsByName.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    ~Animation() override;
    const std::vector<SpriteFrame*>& getFrames() const { return m_frames; }
    float getDelayPerUnit() const { return m_delay; }
    float getDuration() const { return m_delay * float(m_frames.size()); }

private:
    Animation(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    std::vector<SpriteFrame*> m_frames;
    float m_delay;
};

class AnimationCache {
public:
    AnimationCache() = default;
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Replaces an animation stored under the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (logged) when no animation has that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll();
    const std::map<std::string, Animation*>& animations() const { return m_animations.entries(); }

private:
    detail::RefsByName<Animation> m_animations;
};

} // namespace engine
