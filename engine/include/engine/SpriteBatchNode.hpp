// A group of sprites that all show parts of one texture (the bullets of a
// plane, the pips of a gauge). Its children are sprites on that texture;
// it draws nothing itself.
#pragma once

#include "engine/Node.hpp"

#include <string>

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    // capacity is a hint of how many sprites the batch will hold.
    static SpriteBatchNode* create(const std::string& file, std::size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = 29);
    ~SpriteBatchNode() override;
    const char* className() const override { return "SpriteBatchNode"; }

    Texture2D* getTexture() const { return m_texture; }

    // Only sprites may join (others are refused with a log line). A sprite
    // on another texture is still drawn, with one warning per batch.
    void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag) override;

private:
    SpriteBatchNode(Texture2D* texture, std::size_t capacity);

    Texture2D* m_texture;
    bool m_warnedForeignTexture = false;
};

} // namespace engine
