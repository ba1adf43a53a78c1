// A named rectangle of a texture, and the cache of frames by name that the
// sprite sheets' frame lists fill.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "engine/RefsByName.hpp"

#include <map>
#include <set>
#include <string>

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // rect is in the texture's points, origin top left.
    static SpriteFrame* create(Texture2D* texture, Rect rect);
    ~SpriteFrame() override;
    Texture2D* getTexture() const { return m_texture; }
    Rect getRect() const { return m_rect; }

private:
    SpriteFrame(Texture2D* texture, Rect rect);
    Texture2D* m_texture;
    Rect m_rect;
};

class SpriteFrameCache {
public:
    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Reads a sheet's frame list (an XML file in the assets folder, checked
    // before it is parsed) and adds each frame on the given texture,
    // replacing frames of the same name. A missing or damaged list is logged
    // and adds nothing.
    void addSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null (logged) when no frame has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    std::size_t count() const { return m_frames.size(); }
    const std::map<std::string, SpriteFrame*>& frames() const { return m_frames.entries(); }

private:
    detail::RefsByName<SpriteFrame> m_frames;
    // The names asked for and missing since they were last added, each
    // logged once: a damaged sheet would otherwise log a line per bullet.
    mutable std::set<std::string> m_toldMissing;
};

} // namespace engine
