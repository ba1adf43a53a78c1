/*
 * Loads pictures and rendered text into device handles and shares the pictures by name. A texture
 * remembers what it was made from, so load can run again from reload when the device changes. The
 * cache keeps two lists: m_textures holds references to named pictures, while m_live merely points
 * at the textures that have been loaded and not yet destroyed, text included. A failed load leaves
 * an empty texture in place of null, so callers can go on using it.
 */
#include "engine/Texture.hpp"

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"

#include "PictureDensity.hpp"

#include <algorithm>

namespace engine {

Texture2D* Texture2D::loadFile(const std::string& name, const std::string& fullPath)
{
    // The reference from new passes to the caller: createFromFile autoreleases it and addImage
    // releases it once the cache holds its own.
    auto* texture = new Texture2D();
    texture->m_name = name;
    texture->m_fullPath = fullPath;
    const std::string why = texture->load();
    if (texture->isEmpty())
        log(LogLevel::Error, "TextureCache", "cannot load picture \"%s\" (%s): %s; it is drawn as nothing",
            name.c_str(), fullPath.c_str(), why.c_str());
    else
        log(LogLevel::Debug, "TextureCache", "loaded \"%s\" (%d x %d pixels, %g a point)", name.c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), double(texture->density()));
    return texture;
}

Texture2D* Texture2D::createFromFile(const std::string& name, const std::string& fullPath)
{
    Texture2D* texture = loadFile(name, fullPath);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createFromText(const TextRequest& request)
{
    auto* texture = new Texture2D();
    texture->m_isText = true;
    texture->m_text = request;
    texture->load();
    // Empty text is expected to give no picture, so it is not worth a warning.
    if (texture->isEmpty() && !request.text.empty())
        log(LogLevel::Warning, "Texture", "cannot render the text \"%s\"", request.text.c_str());
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D()
{
    releaseHandle();
    // The registry is null once the cache is gone, and then there is no list to leave.
    if (m_registry)
        m_registry->untrack(this);
}

std::string Texture2D::load()
{
    Director& director = Director::instance();
    // Reloading comes through here again; registering only the first time keeps a texture from
    // being listed twice.
    if (!m_registry) {
        m_registry = &director.textureCache();
        m_registry->track(this);
    }
    m_device = director.renderDevice();
    // Size and handle are cleared up front so that every early return leaves the texture empty,
    // not with values from the old device.
    m_size = TextureSize();
    m_handle = 0;
    if (!m_device)
        return "there is no render device";
    TextureSize size;
    std::string why;
    const TextureHandle handle =
        m_isText ? m_device->renderText(m_text, size) : m_device->loadImage(m_fullPath, size, why);
    if (handle == 0)
        return why;
    m_handle = handle;
    m_size = size;
    m_density = m_isText ? 1 : detail::readPictureDensity(m_fullPath);
    // A fresh handle knows nothing of the smoothing chosen earlier, so the stored choice is
    // applied on each load.
    m_device->setTextureSmooth(m_handle, m_smooth);
    return {};
}

void Texture2D::releaseHandle()
{
    // Only the device that made the handle may free it, and only while the
    // director still uses that device.
    Director* director = Director::current();
    if (m_handle != 0 && m_device && director && director->renderDevice() == m_device)
        m_device->destroyTexture(m_handle);
    m_handle = 0;
}

void Texture2D::setAntiAliasTexParameters()
{
    // Stored even without a handle, so that the next load can apply it.
    m_smooth = true;
    if (m_handle && m_device)
        m_device->setTextureSmooth(m_handle, true);
}

void Texture2D::setAliasTexParameters()
{
    m_smooth = false;
    if (m_handle && m_device)
        m_device->setTextureSmooth(m_handle, false);
}

void Texture2D::reload()
{
    // The new picture is made before the old handle is let go, so a device
    // that reuses freed numbers cannot hand the old one back by mistake.
    const TextureHandle old = m_handle;
    // load overwrites both the handle and the device, so the old pair is saved first.
    RenderDevice* oldDevice = m_device;
    const std::string why = load();
    Director* director = Director::current();
    // If the director has moved to another device, the old handle is just forgotten, as its number
    // means nothing to the new one.
    if (old != 0 && oldDevice && director && director->renderDevice() == oldDevice)
        oldDevice->destroyTexture(old);
    if (m_handle == 0 && !m_isText)
        log(LogLevel::Error, "TextureCache", "cannot reload picture \"%s\": %s", m_name.c_str(), why.c_str());
}

// --- cache ---

TextureCache::~TextureCache()
{
    // Textures freed here still take themselves off m_live. Those held elsewhere stay listed and
    // lose their registry below, so their destructors do not call a dead cache.
    removeAllTextures();
    for (Texture2D* texture : m_live)
        texture->m_registry = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& name)
{
    // A miss loads the picture; one that fails to load is cached empty, so
    // it is tried and logged only once.
    if (Texture2D* cached = m_textures.find(name))
        return cached;
    const std::string fullPath = Director::instance().fileUtils().fullPathForFilename(name);
    Texture2D* texture = Texture2D::loadFile(name, fullPath);
    m_textures.put(name, texture);
    // The cache's reference is the one it took; the load's goes.
    texture->release();
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const
{
    // Unlike addImage, a miss gives null and loads nothing.
    return m_textures.find(name);
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    // A texture still held elsewhere lives on and is still reloaded, but the next addImage of this
    // name loads a second one.
    m_textures.remove(name);
}

void TextureCache::removeUnusedTextures()
{
    m_textures.removeIf([](const Texture2D& texture) {
        // A count of 1 is the cache's own reference, so nobody else holds the texture.
        if (texture.refCount() != 1)
            return false;
        log(LogLevel::Debug, "TextureCache", "dropped unused texture \"%s\"", texture.name().c_str());
        return true;
    });
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
}

void TextureCache::reloadAllTextures()
{
    // Reloading never creates or frees textures, so the list stays put.
    for (Texture2D* texture : m_live)
        texture->reload();
}

void TextureCache::track(Texture2D* texture)
{
    // No reference is taken, otherwise no texture could ever die; the destructor calls untrack
    // instead.
    m_live.push_back(texture);
}

void TextureCache::untrack(Texture2D* texture)
{
    auto it = std::find(m_live.begin(), m_live.end(), texture);
    if (it != m_live.end())
        m_live.erase(it);
}

} // namespace engine
