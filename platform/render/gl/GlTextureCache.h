#pragma once

#include <memory>
#include <unordered_map>

#include "platform/engine/Assets.h"
#include "platform/render/gl/GlHandles.h"

namespace render {

// One GL texture per sprite in use, uploaded on first use with its bottom row first (v = 0 at the
// bottom), and dropped once the sprite is gone.
class GlTextureCache {
public:
    GlTextureCache();

    // A 1x1 white texture for `sprite` null.
    GLuint Get(const std::shared_ptr<const engine::Sprite>& sprite);
    GLuint White() const { return m_white.Get(); }
    void DropUnused();

private:
    struct Entry {
        std::weak_ptr<const engine::Sprite> sprite;
        GlTexture texture;
    };

    GlTexture m_white;
    std::unordered_map<const engine::Sprite*, Entry> m_textures;
};

// Uploads RGBA8 or one-channel pixels into `texture`, with linear filtering and clamped edges.
void UploadTexture(GLuint texture, int width, int height, const unsigned char* pixels, bool singleChannel);

}  // namespace render
