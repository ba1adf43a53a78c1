// A picture on the render device. Textures remember where they came from
// (a file or a text) so that a re-created drawing surface can load them
// again without any node being rebuilt. Sizes and rectangles are in design
// points; a picture file may hold more pixels than points (its density), so
// that what is shown enlarged stays sharp.
#pragma once

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"
#include "engine/RefsByName.hpp"
#include "engine/RenderDevice.hpp"

#include <map>
#include <string>
#include <vector>

namespace engine {

class TextureCache;

class Texture2D : public Ref {
public:
    // An empty texture (0 x 0) when the file cannot be loaded; logged.
    static Texture2D* createFromFile(const std::string& name, const std::string& fullPath);
    static Texture2D* createFromText(const TextRequest& request);
    ~Texture2D() override;

    // Points: the pixels divided by the density.
    Size getContentSize() const { return Size(float(m_size.width) / m_density, float(m_size.height) / m_density); }
    int getPixelsWide() const { return m_size.width; }
    int getPixelsHigh() const { return m_size.height; }
    // Pixels per point: 1 unless the picture file says otherwise.
    float density() const { return m_density; }
    TextureHandle handle() const { return m_handle; }
    // The file name it was loaded by (empty for text).
    const std::string& name() const { return m_name; }
    bool isEmpty() const { return m_handle == 0; }

    // Smooth sampling for scaled or rotated pictures; pixelated otherwise.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    bool isSmooth() const { return m_smooth; }

    // Loads the picture or text again on the current render device.
    void reload();

private:
    friend class TextureCache;
    Texture2D() = default;
    // Made with one reference owned by the caller; registered as live.
    static Texture2D* loadFile(const std::string& name, const std::string& fullPath);
    // Empty when it loaded; otherwise why not, for the caller's log line.
    std::string load();
    void releaseHandle();

    // The cache that keeps the registry of live textures; cleared when the
    // cache goes before the texture does.
    TextureCache* m_registry = nullptr;
    RenderDevice* m_device = nullptr;
    std::string m_name;
    std::string m_fullPath;
    TextRequest m_text;
    bool m_isText = false;
    bool m_smooth = false;
    TextureHandle m_handle = 0;
    TextureSize m_size;
    float m_density = 1;
};

// Textures by file name.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The cached texture, loaded on first use. A missing file gives an empty
    // texture (logged once) that is cached like any other.
    Texture2D* addImage(const std::string& name);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Reloads every live texture (cached ones and those of labels).
    void reloadAllTextures();
    const std::map<std::string, Texture2D*>& textures() const { return m_textures.entries(); }
    // Every texture alive now, cached or not (text textures included).
    std::size_t liveTextureCount() const { return m_live.size(); }

private:
    friend class Texture2D;
    void track(Texture2D* texture);
    void untrack(Texture2D* texture);

    detail::RefsByName<Texture2D> m_textures;
    std::vector<Texture2D*> m_live;
};

} // namespace engine
