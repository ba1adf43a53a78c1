/*
 * Turns an XML frame list into named rectangles on one shared texture and hands them out by name.
 * Loading a list checks the root element, gets the texture from the texture cache, then clips each
 * frame to the picture and stores the usable ones. A bad frame is logged and dropped without
 * stopping the rest. Each frame holds a reference on its texture, so it stays usable after the
 * texture cache lets go.
 */
#include "engine/SpriteFrame.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/TextNumbers.hpp"
#include "engine/Texture.hpp"
#include "engine/XmlLoader.hpp"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

constexpr const char* kTag = "SpriteFrameCache";
// No sheet is anywhere near this big; larger numbers are typing errors.
constexpr long kMaxCoordinate = 1 << 16;

// A whole decimal attribute in [0, kMaxCoordinate], or nothing.
std::optional<int> readCoordinate(const XmlNode& element, const char* name)
{
    const std::string* text = element.attribute(name);
    if (!text)
        return std::nullopt;
    // Both ends are allowed, so 65536 passes while 65537 and -1 give nothing.
    const auto value = readInteger(*text, 0, kMaxCoordinate);
    if (!value)
        return std::nullopt;
    return int(*value);
}

// The part of frame inside a texture of the given size.
Rect clipToTexture(const Rect& frame, const Size& texture)
{
    const float minX = std::max(frame.minX(), 0.0f);
    const float minY = std::max(frame.minY(), 0.0f);
    const float maxX = std::min(frame.maxX(), texture.width);
    const float maxY = std::min(frame.maxY(), texture.height);
    // No overlap gives an empty rectangle. A frame from x 100, 50 wide, on a texture 128 wide runs
    // from 100 to min(150, 128) and keeps a width of 28; one starting at 128 keeps nothing.
    if (maxX <= minX || maxY <= minY)
        return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The rectangle of one <frame> element, clipped to the texture, or nothing
// (logged) when the element is unusable. With the picture missing (already
// logged by the cache) frames keep their rectangles so that sizes stay
// right; they simply draw nothing.
std::optional<Rect> readFrame(const XmlNode& element, const std::string& listFile, const Texture2D& texture)
{
    const std::string* found = element.attribute("name");
    const char* name = found ? found->c_str() : nullptr;
    const auto x = readCoordinate(element, "x");
    const auto y = readCoordinate(element, "y");
    const auto w = readCoordinate(element, "w");
    const auto h = readCoordinate(element, "h");
    // Zero is a valid position but not a valid size, and an empty name counts as missing.
    if (!name || !*name || !x || !y || !w || !h || *w == 0 || *h == 0) {
        log(LogLevel::Warning, kTag, "%s: frame \"%s\" has a bad rectangle; dropped", listFile.c_str(),
            name ? name : "");
        return std::nullopt;
    }
    const Rect rect{float(*x), float(*y), float(*w), float(*h)};
    if (texture.isEmpty())
        return rect;
    const Rect inside = clipToTexture(rect, texture.getContentSize());
    // A zero width is how clipToTexture says that nothing overlaps; readCoordinate and the test
    // above have already ruled it out for the frame itself.
    if (inside.size.width == 0) {
        log(LogLevel::Warning, kTag, "%s: frame \"%s\" lies outside \"%s\"; dropped", listFile.c_str(), name,
            texture.name().c_str());
        return std::nullopt;
    }
    if (!(inside == rect))
        log(LogLevel::Warning, kTag, "%s: frame \"%s\" reaches past \"%s\"; clipped", listFile.c_str(), name,
            texture.name().c_str());
    return inside;
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect)
{
    auto* frame = new SpriteFrame(texture, rect);
    // The caller gets no reference of its own and must retain the frame to keep it beyond the
    // autorelease.
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, Rect rect) : m_texture(texture), m_rect(rect)
{
    if (m_texture)
        m_texture->retain();
}

SpriteFrame::~SpriteFrame()
{
    if (m_texture)
        m_texture->release();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile, const std::string& textureFile)
{
    Director& director = Director::instance();
    const std::string path = director.fileUtils().fullPathForFilename(listFile);
    const std::optional<XmlDocument> document = loadCheckedXml(path);
    // The root points into the document, which therefore has to live until the loop below is done.
    const XmlNode* root = document ? document->rootElement() : nullptr;
    if (!root || root->value != "spritesheet") {
        log(LogLevel::Error, kTag, "frame list \"%s\" not loaded; no frames added", listFile.c_str());
        return;
    }
    std::string textureName = textureFile;
    // The caller's texture name wins; the list's own attribute is used only when that argument is
    // empty.
    if (const std::string* named = root->attribute("texture"); textureName.empty() && named)
        textureName = *named;
    // A picture that fails to load still comes back as an empty texture, not null, so it can be
    // dereferenced below.
    Texture2D* texture = director.textureCache().addImage(textureName);
    int added = 0;
    for (const XmlNode* element : root->childElements("frame")) {
        if (auto rect = readFrame(*element, listFile, *texture)) {
            // The name can be dereferenced because readFrame returns nothing for an element
            // without one.
            addSpriteFrame(SpriteFrame::create(texture, *rect), *element->attribute("name"));
            ++added;
        }
    }
    log(LogLevel::Debug, kTag, "%s: %d frames on \"%s\"", listFile.c_str(), added, textureName.c_str());
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // Forgetting an earlier complaint lets the name be reported again if the frame is later
    // removed and then asked for.
    m_toldMissing.erase(name);
    m_frames.put(name, frame);
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const
{
    SpriteFrame* frame = m_frames.find(name);
    // The insertion succeeds only the first time, so a name looked up repeatedly is logged once.
    if (!frame && m_toldMissing.insert(name).second)
        log(LogLevel::Warning, kTag, "no sprite frame named \"%s\"", name.c_str());
    return frame;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_frames.remove(name);
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    m_frames.clear();
}

} // namespace engine
