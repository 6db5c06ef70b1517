/*
 * Puts sprite pixels and one-channel images into GL textures and keeps one texture per live
 * sprite. Get uploads on a miss and answers from the map afterwards; entries hold the sprite
 * weakly, so the cache never keeps one alive, and DropUnused clears out those that have gone.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <cstdint>
#include <vector>

namespace render {

namespace {
constexpr size_t kRgba = 4;
}

void UploadTexture(GLuint texture, int width, int height, const unsigned char* pixels, bool singleChannel) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (singleChannel) {
        // Coverage becomes alpha over white, so text draws through the same shader as images. Spelt out
        // here rather than by a texture swizzle, which WebGL 2 does not have.
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        // The buffer starts as opaque white and only each fourth byte is replaced: a coverage of
        // 128 becomes 255, 255, 255, 128.
        std::vector<unsigned char> rgba(count * kRgba, 255);
        for (size_t i = 0; i < count; ++i) {
            rgba[i * kRgba + 3] = pixels[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and without this
    // setting the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlTextureCache::GlTextureCache() : m_white(MakeTexture()) {
    const unsigned char white[kRgba] = {255, 255, 255, 255};
    UploadTexture(m_white.Get(), 1, 1, white, false);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const engine::Sprite>& sprite) {
    // Too few pixels for the stated size also gives white, as the upload would read past the end:
    // an 8x8 sprite needs 256 bytes.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() <
            static_cast<size_t>(sprite->width) * static_cast<size_t>(sprite->height) * kRgba) {
        return m_white.Get();
    }
    auto found = m_textures.find(sprite.get());
    // A new sprite may get the address of a dead one, so the key alone proves nothing. The weak
    // pointer must still lead to this very sprite.
    if (found != m_textures.end() && found->second.sprite.lock() == sprite) {
        return found->second.texture.Get();
    }
    const size_t row = static_cast<size_t>(sprite->width) * kRgba;
    std::vector<uint8_t> flipped(sprite->pixels.size());
    // Rows are reversed for GL: in a sprite 4 high, row 0 goes to row 3.
    for (int y = 0; y < sprite->height; ++y) {
        const auto from = sprite->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
        std::copy(
            from, from + static_cast<std::ptrdiff_t>(row),
            flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(sprite->height - 1 - y)));
    }
    GlTexture texture = MakeTexture();
    UploadTexture(texture.Get(), sprite->width, sprite->height, flipped.data(), false);
    // The name is read before the texture is moved into the map, where it replaces any stale entry
    // at the same address.
    const GLuint name = texture.Get();
    m_textures[sprite.get()] = Entry{sprite, std::move(texture)};
    return name;
}

void GlTextureCache::DropUnused() {
    std::erase_if(m_textures, [](const auto& entry) { return entry.second.sprite.expired(); });
}

}  // namespace render
